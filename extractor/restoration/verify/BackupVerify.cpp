// Checking a backup's data without writing anything: the same worker, reports,
// cancel and progress as a restoration. Every ZIP item is decoded and checked
// (sizes, CRC-32); every file of a folder copy is read to its end, in the order
// a restoration reads them. With a selection, only the items it takes.
#include <exception>
#include <memory>
#include <optional>

#include "platform/InputFile.h"
#include "restoration/reports/FailureReasons.h"
#include "restoration/carry_out/RestoreWorker.h"
#include "restoration/zip/TUnZipper.h"
#include "restoration/zip/ZipErrors.h"

namespace {

constexpr std::size_t kReadChunk = 1 << 20;

// Reads the file to its end; the reason when that fails. Stops early, with
// nothing to say, once a stop is requested.
std::optional<std::string> ReadToEnd(const std::string& path, std::uint8_t* buffer, const TRestoreJob& job) {
    std::optional<platform::InputFile> file = platform::InputFile::Open(path);
    if (!file) return "cannot be opened";
    for (std::uint64_t at = 0; at < file->Size();) {
        if (StopRequested(job)) return std::nullopt;
        const std::int64_t got = file->ReadAt(at, buffer, kReadChunk);
        if (got < 0) return "read error at byte " + std::to_string(at);
        if (got == 0) return "ends at byte " + std::to_string(at) + " of " + std::to_string(file->Size());
        at += static_cast<std::uint64_t>(got);
    }
    return std::nullopt;
}

WorkFinished VerifyFolderCopy(TRestoreJob& job) {
    const RestorePlan plan = MakeReadingPlan(job.Request.archivePath, job.Request.selection);
    job.Sink->Report(WorkPlanned{plan.total, {}});
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kReadChunk);
    for (const PlannedItem& item : plan.items) {
        if (StopRequested(job)) return {rrCancelledWhileCopying, {}};
        if (item.kind == PlannedKind::Folder && !item.Fails()) continue;
        ReportBegun(job, plan, item);
        if (item.Fails()) {
            ReportFailed(job, plan, item, plan.FailureOf(item));
        } else if (auto reason = ReadToEnd(plan.PathsOf(item).source, buffer.get(), job)) {
            ReportFailed(job, plan, item, std::move(*reason));
        }
    }
    return {StopRequested(job) ? rrCancelledWhileCopying : rrCompleted, {}};
}

// In the words a restoration of the item would fail with; damaged data keeps
// its own, which say what is wrong where.
std::string VerifyFailureReason(const EArchiveException& error) {
    const zip::ReportedFailure failure = zip::ReportOf(std::current_exception());
    if (failure.code == zecDamagedData) return error.what();
    return ZipFailureReason(failure.errorClass, failure.code, failure.systemText);
}

WorkFinished VerifyZipArchive(TRestoreJob& job) {
    TUnZipper& archive = *job.Request.archive;
    const RestorePlan plan = MakeZipReadingPlan(archive, job.Request.selection);
    job.Sink->Report(WorkPlanned{plan.total, {}});
    for (const PlannedItem& item : plan.items) {
        if (StopRequested(job)) return {rrAborted, {}};
        ReportBegun(job, plan, item);
        try {
            archive.VerifyItem(static_cast<int>(item.index));
        } catch (const EArchiveException& error) {
            ReportFailed(job, plan, item, VerifyFailureReason(error));
        }
    }
    return {rrCompleted, {}};
}

}  // namespace

WorkFinished VerifyBackup(TRestoreJob& job) {
    if (IsFolderCopy(job.Request.archivePath)) return VerifyFolderCopy(job);
    if (!job.Request.archive) return {rrError, "no archive is open"};
    return VerifyZipArchive(job);
}
