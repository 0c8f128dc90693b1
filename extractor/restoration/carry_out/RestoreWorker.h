// The restoration worker: clears folder destinations when asked, plans the
// restoration and carries the plan out, copying a folder backup or extracting
// a ZIP backup; or checks a backup's data without writing. It reports through
// the job's sink.
#pragma once

#include "restoration/carry_out/RestoreJob.h"
#include "restoration/plan/RestorePlan.h"

// The worker's thread procedure. Lets no exception out: every end is reported
// by one WorkFinished, sent exactly once as its last action.
TRestoreResult RestoreThreadProc(TRestoreJob& job) noexcept;

// The parts of the work (FolderCopy.cpp, ZipRestore.cpp, BackupVerify.cpp).
// Each returns how the run ended; a cancel ends it with a cancelled result.
WorkFinished CopyFolderBackup(const RestorePlan& plan, TRestoreJob& job);
WorkFinished ExtractZipBackup(const RestorePlan& plan, TRestoreJob& job);
WorkFinished VerifyBackup(TRestoreJob& job);
// verify/DestinationCheck.cpp
WorkFinished CompareDestination(TRestoreJob& job);

// Shared by the parts: whether a cancel was asked for, and reporting.
bool StopRequested(const TRestoreJob& job);
// The flag a cancel raises after the stop: it stops the copy in hand.
bool CancelFlagSet(const TRestoreJob& job);
void ReportBegun(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item);
// Names an item begun (as ReportBegun reported it) as failed.
void ReportFailed(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item, std::string reason);
// A file begun before the one in hand that a cancel stopped.
void ReportStopped(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item);
