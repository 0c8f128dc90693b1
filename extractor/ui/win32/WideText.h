// Internal to the Win32 backend: texts between the process's code page (the
// toolkit's narrow texts) and UTF-16, for the controls and shell calls that
// are given their texts in UTF-16; the platform's one conversion.
#pragma once

#include "platform/WideText_win32.h"

namespace ui::win32 {

using platform::Narrow;
using platform::Widen;

}  // namespace ui::win32
