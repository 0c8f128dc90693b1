// The content checks that the walk of a plan left pending (files whose size
// and time agree with the backup's copy), read several at once: reading and
// checking every file of a complete earlier copy is most of the work of a
// second restoration over it.
#pragma once

#include "restoration/plan/RestorePlan.h"

// Settles each pending item as Identical or Different.
void CheckPendingContent(RestorePlan& plan);
