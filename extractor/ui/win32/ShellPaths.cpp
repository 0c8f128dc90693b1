#include "ui/win32/ShellPaths.h"

#include "ui/win32/WideText.h"

#include <string_view>
#include <vector>

namespace ui::win32 {
namespace {

// The longest path the wide functions take.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::optional<std::string> PathOfItem(PCIDLIST_ABSOLUTE item) {
    // The call tells no length: a path that fills the buffer may have been cut.
    for (DWORD size = MAX_PATH + 1; size <= kLongestPath; size *= 4) {
        std::vector<wchar_t> path(size, L'\0');
        if (!SHGetPathFromIDListEx(item, path.data(), size, GPFIDL_DEFAULT)) {
            if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) continue;
            return std::nullopt;
        }
        const std::wstring_view found(path.data());
        if (found.size() + 1 < size) return Narrow(found);
    }
    return std::nullopt;
}

std::string DroppedPath(HDROP drop, UINT index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    if (length == 0) return {};
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, index, path.data(), length + 1));
    return Narrow(path);
}

std::string WindowsFolder() {
    const UINT needed = GetWindowsDirectoryW(nullptr, 0);
    if (needed == 0) return {};
    std::wstring folder(needed, L'\0');
    folder.resize(GetWindowsDirectoryW(folder.data(), needed));
    return Narrow(folder);
}

}  // namespace ui::win32
