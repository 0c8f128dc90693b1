/*
 * Finds the user's documents folder, falling back to the profile folder and then the current
 * folder, and the temporary folder. Each is asked of the system in wide characters and then
 * narrowed; empty means none was found.
 */
#include <windows.h>
#include <shlobj.h>

#include "platform/KnownFolders.h"
#include "platform/WidePath_win32.h"

namespace platform {
namespace {

// A known folder's path, of any length; empty when the system has none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string found;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) found = Narrow(path);
    // Freed whether or not the call succeeded, since CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    return found;
}

std::string CurrentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, buffer.data());
    // The first call's count includes the terminating null. A second result at least that large
    // means the folder grew between the calls, so nothing is returned.
    if (length == 0 || length >= needed) return {};
    buffer.resize(length);
    return Narrow(buffer);
}

}  // namespace

std::string DocumentsFolder() {
    if (std::string documents = KnownFolder(FOLDERID_Documents); !documents.empty()) return documents;
    if (std::string profile = KnownFolder(FOLDERID_Profile); !profile.empty()) return profile;
    return CurrentFolder();
}

std::string TemporaryFolder() {
    const DWORD needed = GetTempPathW(0, nullptr);
    if (needed == 0) return {};
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetTempPathW(needed, buffer.data());
    if (length == 0 || length >= needed) return {};
    buffer.resize(length);
    return Narrow(buffer);
}

}  // namespace platform
