// The main window's pace on the headless backend: restores the backup beside
// the program folder given into a destination and then checks it, as a user
// presses Restore and Verify, handling the worker's reports as they come.
// Prints the seconds of each run, from the button to the outcome, for
// bench/window-pace-native.sh to set beside the command line's.
//
// Usage: window_pace_bench PROGRAM_FOLDER DESTINATION
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "main_window/ExtractorAboutDlg.h"
#include "main_window/ExtractorMainForm.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

double Run(ui::Application& app, TExtrMainForm& window, const char* action) {
    auto& backend = ui::HeadlessBackend::Of(app);
    const Clock::time_point start = Clock::now();
    if (!window.Get<ui::TAction>(action).Execute()) return -1;
    while (window.Restoring()) {
        backend.WaitForPosted(std::chrono::milliseconds(200));
        app.ProcessMessages();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const ui::TStrings& log = window.Get<ui::TMemo>("LogMemo").Lines();
    std::fprintf(stderr, "%s: %s\n", action, log.Count() > 0 ? log[0].c_str() : "(no log)");
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_pace_bench PROGRAM_FOLDER DESTINATION\n");
        return 2;
    }
    ui::Application app{std::make_unique<ui::HeadlessBackend>()};
    auto& backend = ui::HeadlessBackend::Of(app);
    const std::string destination = argv[2];
    backend.OnBrowseForFolder = [&destination](const ui::FolderBrowseRequest&) {
        return ui::FolderChoice{ui::FolderChoice::Chosen, destination};
    };
    TExtrMainForm::Environment environment = TExtrMainForm::ProgramEnvironment();
    environment.programFolder = argv[1];
    auto window = std::make_unique<TExtrMainForm>(app, environment);
    new TExtrAboutDlg(app, window.get(), environment.languageFileName);
    window->Show();
    app.Idle();
    if (window->ElementNames().empty()) {
        std::fprintf(stderr, "window_pace_bench: no backup found in %s\n", argv[1]);
        return 1;
    }
    window->Get<ui::TAction>("SetFolderForAllActn").Execute();
    const double restore = Run(app, *window, "RestoreActn");
    const double verify = Run(app, *window, "VerifyActn");
    std::printf("restore %.3f\nverify %.3f\n", restore, verify);
    return restore < 0 || verify < 0 ? 1 : 0;
}
