// The texts the main window shows of a run beyond the log's own lines: the
// status line while it runs, the bar's position, and what is added below the
// outcome (the summary, the verdict of a check, one line per failed item with
// its reason). Every text comes from the window's message list.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "restoration/reports/RestoreLog.h"
#include "restoration/reports/WorkProgress.h"

// The bar's range: fine enough for a smooth bar.
inline constexpr int kProgressBarRange = 1000;

// "Files: 3 of 10   Data: 1.0 MiB of 4.0 MiB   250.0 KiB/s, 0:12 left   Failed: 1"
// (the pace once it can be told, the failures once there are some).
std::string StatusText(const WorkProgress& progress, std::chrono::duration<double> elapsed,
                       const RestoreLog::MessageText& message);

// The bar's position in kProgressBarRange: by bytes, or by files while the
// plan holds no bytes; full once a run has completed.
int BarPosition(const WorkProgress& progress);

// The reason in the program's words where it is one of the engine's own texts,
// translated; a system's words pass as they are.
std::string TranslatedReason(const std::string& reason, const RestoreLog::MessageText& message);

// "NAME: reason" for each failure, in the order reported.
std::vector<std::string> ReasonLines(const WorkProgress& progress, const RestoreLog::MessageText& message);

// The end of a restoration: files and bytes restored, into which folders, the
// failures and the time taken.
std::string RestoredSummary(const WorkProgress& progress, const std::vector<std::string>& folders,
                            std::chrono::duration<double> elapsed, const RestoreLog::MessageText& message);

// The same for a restoration of a selection: "Restored 12 of 16,589 files
// (...)", of all files of the backup.
std::string RestoredChosenSummary(const WorkProgress& progress, std::uint64_t backupFiles,
                                  const std::vector<std::string>& folders, std::chrono::duration<double> elapsed,
                                  const RestoreLog::MessageText& message);

// The verdict of a completed check: all files intact, or how many are damaged.
std::string VerifyVerdict(const WorkProgress& progress, const RestoreLog::MessageText& message);

// The counts of a check that was stopped before its end: the files checked of
// all, and how many of them are damaged.
std::string StoppedCheckCounts(const WorkProgress& progress, const RestoreLog::MessageText& message);
