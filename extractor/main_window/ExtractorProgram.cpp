// The program entry: the application, the main window (whose construction runs
// the start-up search), the About dialog, then the message loop. The command
// line is not read.
#include <windows.h>

#include <exception>
#include <fstream>
#include <functional>
#include <string>

#include "localisation/WindowLangResSettings.h"
#include "main_window/ExtractorAboutDlg.h"
#include "main_window/ExtractorMainForm.h"
#include "platform/ProgramPath.h"
#include "ui/win32/Win32Backend.h"

namespace {

// A benchmark may learn how long "Choose files" takes: with
// EXTRACTOR_CHOOSE_FILES_TIMES naming a file, each time is appended to it as
// a line "what seconds" (and the tree's size as "tree-bytes N").
std::function<void(const char*, double)> ChooseFilesTimings() {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("EXTRACTOR_CHOOSE_FILES_TIMES", path, sizeof path);
    if (length == 0 || length >= sizeof path) return {};
    return [file = std::string(path)](const char* what, double value) {
        std::ofstream(file, std::ios::app) << what << ' ' << std::fixed << value << '\n';
    };
}

// A driver of the real program (its tests under Wine) may hold every run at
// its start, to read the window of a run in hand: with EXTRACTOR_HOLD_RUNS
// naming a folder, a run's worker waits until a file "go" appears there and
// takes it away, so that each file lets one run go.
TExtrMainForm::Environment ProgramEnvironment() {
    TExtrMainForm::Environment environment = TExtrMainForm::ProgramEnvironment();
    environment.timings = ChooseFilesTimings();
    char folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("EXTRACTOR_HOLD_RUNS", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return environment;
    const std::string token = std::string(folder) + "\\go";
    environment.startWorker = [token](std::function<std::uint32_t()> procedure, platform::ThreadPriority priority) {
        return StartWorkerThread(
            [token, procedure = std::move(procedure)] {
                while (!DeleteFileA(token.c_str())) Sleep(10);
                return procedure();
            },
            priority);
    };
    return environment;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ui::Application app(ui::CreateWin32Backend());
    app.SetTitle(platform::ApplicationTitle());
    try {
        TExtrMainForm mainForm(app, ProgramEnvironment());
        app.SetMainForm(&mainForm);
        // Owned by the main window, which finds it by name for Help > About.
        new TExtrAboutDlg(app, &mainForm, localisation::LanguageFileName());
        app.Run();
    } catch (...) {
        app.HandleException(std::current_exception());
    }
    return 0;
}
