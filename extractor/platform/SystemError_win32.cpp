/*
 * Reads, tests and clears the calling thread's Windows last error.
 */
#include "platform/SystemError.h"

#include <windows.h>

#include <system_error>

namespace platform {

std::string LastSystemErrorText() {
    // Read first, before any other call can overwrite it.
    const DWORD error = ::GetLastError();
    if (error == 0) return {};
    // System messages end with a period and a line break; these are cut so that the text fits
    // inside a longer message.
    std::string text = std::system_category().message(static_cast<int>(error));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
    return text;
}

bool LastSystemErrorIsFullDisk() {
    constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
    const DWORD error = ::GetLastError();
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == kDiskQuotaExceeded;
}

void ClearLastSystemError() { ::SetLastError(0); }

}  // namespace platform
