/* Holds a file open as another program does that forbids its deletion and
 * renaming (read sharing only), until its standard input ends. Before it says
 * so it tries what a restoration does to that file, writing a new file beside
 * it and renaming it over the held one, and prints the system's text for the
 * refusal on the line "held: TEXT". A 64-bit program, so that it runs beside an
 * emulated 32-bit one.
 *
 *   FileHolder PATH      exit 0 after the release; 1 when the file cannot be
 *                        opened or the rename over it went through */
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* The system's text for the error, in UTF-8, without its line end. */
static void PrintSystemText(DWORD error) {
    wchar_t text[512] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0, text, 512, NULL);
    size_t length = wcslen(text);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n')) text[--length] = L'\0';
    char utf8[2048] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    printf("held: %s\n", utf8);
}

/* Renames a new file over the held one; the error it fails with, 0 if it went through. */
static DWORD RenameOver(const wchar_t* target) {
    wchar_t beside[MAX_PATH + 16];
    _snwprintf(beside, MAX_PATH + 16, L"%ls.holder", target);
    HANDLE file = CreateFileW(beside, GENERIC_WRITE | DELETE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    BYTE buffer[sizeof(FILE_RENAME_INFO) + sizeof(wchar_t) * (MAX_PATH + 16)] = {0};
    FILE_RENAME_INFO* rename = (FILE_RENAME_INFO*)buffer;
    rename->ReplaceIfExists = TRUE;
    rename->FileNameLength = (DWORD)(GetFullPathNameW(target, MAX_PATH, rename->FileName, NULL) * sizeof(wchar_t));
    DWORD error = SetFileInformationByHandle(file, FileRenameInfo, rename, sizeof buffer) ? 0 : GetLastError();
    if (error) {
        FILE_DISPOSITION_INFO gone = {TRUE};
        SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
    }
    CloseHandle(file);
    return error;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (held == INVALID_HANDLE_VALUE) {
        printf("cannot open: error %lu\n", GetLastError());
        return 1;
    }
    DWORD refusal = RenameOver(argv[1]);
    if (refusal == 0) {
        printf("the rename over the held file went through\n");
        return 1;
    }
    PrintSystemText(refusal);
    fflush(stdout);
    char byte;
    DWORD got;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, NULL) && got > 0) {
    }
    CloseHandle(held);
    return 0;
}
