// What a writer of restored files finds at a file's target, told the way the
// writers themselves tell it: they replace a plain file that may be written and
// refuse a read-only file (also for a privileged user), a folder, a link and
// anything else. Planning a restoration asks the same question beforehand.
#pragma once

#include <string>

namespace platform {

enum class TargetState {
    Missing,          // nothing there
    ReplaceableFile,  // a plain file that may be written
    ReadOnlyFile,     // a plain file without write permission
    Folder,
    Link,             // a symbolic link, junction or other reparse point, never followed
    Other,            // a device, pipe or socket
};

// With followLinks, a link is described by what it leads to, as the file copy
// sees its target (a link that leads nowhere is Missing there).
TargetState TargetStateOf(const std::string& path, bool followLinks = false);

}  // namespace platform
