// The main window on the headless backend as a test drives it: made as the
// program makes it in a folder of the test's, with its actions, list, log and
// the boxes it showed at hand, a clock the test moves, and workers held at a
// gate or run at once when the test says so.
#pragma once

#include "main_window/ExtractorMainForm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "SampleBackups.h"
#include "TempDir.h"
#include "WorkerGate.h"
#include "main_window/ExtractorAboutDlg.h"
#include "platform/KnownFolders.h"
#include "platform/TextEncoding.h"
#include "restoration/zip/TUnZipper.h"
#include "ui/headless/HeadlessBackend.h"

namespace windowtest {

using namespace ui;
using testing::ElementsAre;
using testsupport::kSep;
using testsupport::Sep;
using testsupport::TempDir;
using Names = std::vector<std::string>;

inline std::string Documents() { return platform::DocumentsFolder() + kSep; }

// A worker that does all its work inside the start, on the test's thread: when
// the start returns, every report waits in the queue, none handled yet.
inline WorkerStarter AtOnce() {
    struct Done : IRestoreWorker {
        bool WaitFor(unsigned) override { return true; }
        void Terminate(std::uint32_t) override {}
    };
    return [](std::function<std::uint32_t()> procedure, platform::ThreadPriority) {
        procedure();
        return std::make_unique<Done>();
    };
}

class MainWindow : public ::testing::Test {
protected:
    // The window as the program makes it, with the test's folder as the
    // program's folder and a language file that does not exist.
    TExtrMainForm& Start() {
        if (!holdWorker) gate.Open();
        window = std::make_unique<TExtrMainForm>(
            app, TExtrMainForm::Environment{programDir.folder(), languageFile.empty() ? programDir.file("absent.lng") : languageFile,
                                            workAtOnce ? AtOnce() : testsupport::HeldAtStart(gate),
                                            [this] { return now; }});
        new TExtrAboutDlg(app, window.get(), programDir.file("absent.lng"));
        window->Show();
        app.Idle();
        return *window;
    }

    TListView& List() const { return window->Get<TListView>("ListView"); }
    TAction& Action(const char* name) const { return window->Get<TAction>(name); }
    std::string CommonFolder() const { return window->Get<TEdit>("CommonFolderEdit").Text(); }
    Names Log() const { return window->Get<TMemo>("LogMemo").Lines().Lines(); }
    // The log as the restoration builds it: through the outcome line, without
    // what the window adds below it once the run has ended.
    Names PartLog() const {
        Names lines = Log();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (const char* outcome : {"Operation completed successfully.", "Operation completed. There were errors.",
                                        "Operation canceled by user.", "Operation aborted due to error."}) {
                if (lines[i] == outcome) {
                    lines.resize(i + 1);
                    return lines;
                }
            }
        }
        return lines;
    }
    std::string Status() const { return window->Get<TLabel>("StatusLbl").Caption(); }
    const TProgressBar& Bar() const { return window->Get<TProgressBar>("ProgressBar"); }
    Names Rows() const {
        Names rows;
        for (int i = 0; i < List().Items().Count(); ++i) rows.push_back(List().Items()[i].Caption());
        return rows;
    }
    Names RowDestinations() const {
        Names destinations;
        for (int i = 0; i < List().Items().Count(); ++i) destinations.push_back(List().Items()[i].SubItem(0));
        return destinations;
    }
    // Enabled state of the six actions after an idle update, in the order
    // "...", "Set folder", Restore, Cancel, Exit, Open.
    std::vector<bool> Enabled() {
        app.Idle();
        return EnabledNow();
    }
    // The same as the window left them, without an idle update.
    std::vector<bool> EnabledNow() const {
        std::vector<bool> states;
        for (const char* name : {"SetFolderForAllActn", "SetFolderForSelectedItemsActn", "RestoreActn", "CancelActn",
                                 "CloseActn", "OpenActn"}) {
            states.push_back(Action(name).Enabled());
        }
        return states;
    }
    std::vector<ShownRecord> MessageBoxes() const {
        std::vector<ShownRecord> boxes;
        for (const ShownRecord& shown : backend().Shown()) {
            if (shown.kind == ShownRecord::Kind::MessageBox) boxes.push_back(shown);
        }
        return boxes;
    }
    // The folder browser answers with this folder from now on.
    void BrowserAnswers(FolderChoice::Outcome outcome, std::string path = {}) {
        backend().OnBrowseForFolder = [outcome, path](const FolderBrowseRequest&) { return FolderChoice{outcome, path}; };
    }
    // Handles the worker's messages until the window is idle again.
    void FinishRestoration() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (window->Restoring() && std::chrono::steady_clock::now() < deadline) {
            backend().WaitForPosted(std::chrono::milliseconds(200));
            app.ProcessMessages();
        }
        ASSERT_FALSE(window->Restoring()) << "the restoration did not end";
    }
    HeadlessBackend& backend() const { return HeadlessBackend::Of(const_cast<Application&>(app)); }

    // The workers wait here when a test holds them (holdWorker before Start).
    testsupport::Gate gate;
    bool holdWorker = false;
    bool workAtOnce = false;  // the worker runs inside the start (AtOnce)
    std::string languageFile;  // a bare name in the program's folder; none: a file that does not exist
    std::chrono::steady_clock::time_point now{};  // the window's clock
    TempDir programDir;
    TempDir target;
    Application app{std::make_unique<HeadlessBackend>()};
    std::unique_ptr<TExtrMainForm> window;
};

}  // namespace windowtest
