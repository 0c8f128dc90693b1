// Path conventions of the platform. Folder paths handed between units end with
// the separator; on POSIX the separator is "/" where Windows uses "\".
#pragma once

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && path.back() == kPathSeparator;
}

// The path without its trailing separators; a lone separator stays.
inline std::string_view TrimTrailingSeparators(std::string_view path) {
    while (path.size() > 1 && path.back() == kPathSeparator) path.remove_suffix(1);
    return path;
}

inline std::string WithoutTrailingSeparator(std::string_view path) {
    return std::string(TrimTrailingSeparators(path));
}

// The path as a folder path: with one trailing separator.
inline std::string WithTrailingSeparator(std::string_view path) {
    std::string folder(path);
    if (!EndsWithSeparator(folder)) folder += kPathSeparator;
    return folder;
}

// The folder part of a path up to and including its last separator ("" if none).
inline std::string FolderOf(std::string_view path) {
    const auto cut = path.find_last_of(kPathSeparator);
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

// The part of a path after its last separator.
inline std::string NameOf(std::string_view path) {
    const auto cut = path.find_last_of(kPathSeparator);
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// A stored item name, with "/" between its levels, written with the platform's
// separator.
inline std::string WithPlatformSeparators(std::string_view name) {
    std::string path(name);
    for (char& c : path)
        if (c == '/') c = kPathSeparator;
    return path;
}

}  // namespace platform
