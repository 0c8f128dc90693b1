// Internal to the Win32 backend: paths the shell hands back (a chosen folder,
// a dropped file, the Windows folder), of any length, in the process's code page.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string>

namespace ui::win32 {

// The file-system path of a shell item; nothing for an item that has none.
std::optional<std::string> PathOfItem(PCIDLIST_ABSOLUTE item);

// The path of one file of a drop.
std::string DroppedPath(HDROP drop, UINT index);

std::string WindowsFolder();

}  // namespace ui::win32
