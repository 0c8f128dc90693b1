// The files on disk that are newer than their copies in the backup, as the
// question before a restoration names them.
#pragma once

#include <optional>

#include "restoration/plan/RestorePlan.h"

// Nothing when the plan finds no such file.
std::optional<NewerFilesFound> NewerFilesIn(const RestorePlan& plan);

// Asks the request's question when the plan would replace newer files and
// applies the answer; false when the answer is to end the run.
bool SettleNewerFiles(const RestoreRequest& request, RestorePlan& plan);
