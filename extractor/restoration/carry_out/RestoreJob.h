// What the worker of one run gets: the request as the front end made it, and
// the run's controls (what kind of run, the means to stop it, where it reports).
#pragma once

#include <cstdint>

#include "platform/Event.h"
#include "restoration/carry_out/CopySettings.h"
#include "restoration/reports/RestoreReports.h"
#include "restoration/plan/RestoreRequest.h"

// What a run does with the request.
enum class WorkKind {
    Restore,  // writes the request's elements to their destinations
    Verify,   // reads every item of the data and checks it, writing nothing
    Compare,  // compares the request's targets with the backup, writing nothing
};

struct TRestoreJob {
    RestoreRequest Request;
    WorkKind Kind = WorkKind::Restore;
    // Set to 1 by a cancel; polled by the file copy. Accessed through std::atomic_ref.
    std::int32_t* CancelRequested = nullptr;
    // Signalled by a cancel; tested without waiting.
    const platform::ManualResetEvent* StopEvent = nullptr;
    // Receives the worker's reports; the names of the items travel with them.
    IRestoreSink* Sink = nullptr;
    // How a folder backup's files are copied; by default as the machine suits.
    CopySettings Copies;
};
