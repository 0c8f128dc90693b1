#include "platform/TextEncoding.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The system locale's own code page of the given kind. A process that runs in
// UTF-8 (the manifest's active code page) is answered 65001 by GetACP and
// GetOEMCP; the locale still knows the code page legacy files were written in.
UINT LegacyCodePage(UINT processCodePage, LCTYPE localeField) {
    if (processCodePage != CP_UTF8) return processCodePage;
    DWORD codePage = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, localeField | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&codePage),
                       sizeof codePage / sizeof(wchar_t)) == 0 ||
        codePage == 0) {
        return 1252;
    }
    return codePage;
}

UINT LegacyAnsiCodePage() { return LegacyCodePage(GetACP(), LOCALE_IDEFAULTANSICODEPAGE); }
UINT LegacyOemCodePage() { return LegacyCodePage(GetOEMCP(), LOCALE_IDEFAULTCODEPAGE); }

// Converts through UTF-16 from one code page into another; characters the
// target lacks become "?".
std::string Convert(std::string_view text, UINT from, UINT to) {
    if (text.empty() || IsAscii(text) || from == to) return std::string(text);
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(from, 0, text.data(), length, nullptr, 0);
    if (wide <= 0) return std::string(text.size(), '?');
    std::vector<wchar_t> utf16(static_cast<std::size_t>(wide));
    MultiByteToWideChar(from, 0, text.data(), length, utf16.data(), wide);
    const int narrow = WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    if (narrow <= 0) return std::string(text.size(), '?');
    std::string out(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(to, 0, utf16.data(), wide, out.data(), narrow, nullptr, nullptr);
    return out;
}

}  // namespace

std::string OemToNative(std::string_view name) { return Convert(name, LegacyOemCodePage(), GetACP()); }

std::string Utf8ToNative(std::string_view name) { return Convert(name, CP_UTF8, GetACP()); }

std::string AnsiToNative(std::string_view text) { return Convert(text, LegacyAnsiCodePage(), GetACP()); }

std::string NativeToAnsi(std::string_view text) { return Convert(text, GetACP(), LegacyAnsiCodePage()); }

}  // namespace platform
