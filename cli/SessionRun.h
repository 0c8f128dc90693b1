// Running the engine from the command line: one restoration or check on the
// session's worker, its reports followed in batches, the progress line drawn
// from the engine's progress, Ctrl+C turned into the session's cancel.
#pragma once

#include <functional>
#include <ostream>

#include "platform/Console.h"
#include "restoration/session/RestoreSession.h"

namespace cli {

enum class RunKind { Restore, Verify };

struct SessionRunOptions {
    RunKind kind = RunKind::Restore;
    bool showProgress = false;  // a progress line on err (a terminal, no --json)
    // Asked at each poll; true cancels the run. By default Ctrl+C.
    std::function<bool()> interrupted = platform::InterruptRequested;
    // Called for each failure after the session has followed it, with the
    // progress line erased (so that it may print).
    std::function<void(const ItemFailed&)> onFailure;
};

// Runs the request to its end and returns the finished report. Nothing
// started: the finished report says rrError with the reason.
WorkFinished RunSession(RestoreSession& session, const RestoreRequest& request, const SessionRunOptions& options,
                        std::ostream& err);

// The session's messages as the command line shows them (the built-in texts).
std::string BuiltInMainWindowMessage(int number);

}  // namespace cli
