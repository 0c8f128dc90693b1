/*
 * Gives the running program's own file path, and raises when the system cannot tell it.
 */
#include "platform/ProgramPath.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/WidePath_win32.h"

namespace platform {

std::string ProgramFilePath() {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) throw std::runtime_error("Cannot find the program's own file");
        // A length equal to the buffer size means the name was cut, so the buffer grows from 256
        // to 512, 1024 and so on.
        if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);  // the name was cut: try a larger buffer
    }
}

}  // namespace platform
