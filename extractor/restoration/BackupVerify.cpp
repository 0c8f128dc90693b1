// Checking a backup's data without writing anything: the same worker, reports,
// cancel and progress as a restoration. Every ZIP item is decoded and checked
// (sizes, CRC-32); every file of a folder copy is read to its end, in the order
// a restoration reads them.
#include <exception>
#include <memory>
#include <optional>

#include "platform/InputFile.h"
#include "platform/Path.h"
#include "restoration/FailureReasons.h"
#include "restoration/RestoreWorker.h"
#include "restoration/zip/ItemName.h"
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
    const RestorePlan plan = MakeReadingPlan(job.ArchivePath);
    job.MainForm->Report(WorkPlanned{plan.total});
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kReadChunk);
    for (const PlannedItem& item : plan.items) {
        if (StopRequested(job)) return {rrCancelledWhileCopying, {}};
        if (item.kind == PlannedKind::Folder && !item.Fails()) continue;
        ReportBegun(job, item);
        if (item.Fails()) {
            ReportFailed(job, item, item.failure);
        } else if (auto reason = ReadToEnd(item.source, buffer.get(), job)) {
            ReportFailed(job, item, std::move(*reason));
        }
    }
    return {StopRequested(job) ? rrCancelledWhileCopying : rrCompleted, {}};
}

PlannedItem ReadingItem(TZipItem& zipItem, int index) {
    PlannedItem item;
    item.name = platform::WithPlatformSeparators(zip::NormalisedItemName(zipItem.FileName()));
    item.size = zipItem.UncompressedSize();
    item.archiveIndex = index;
    return item;
}

WorkFinished VerifyZipArchive(TRestoreJob& job) {
    TUnZipper& archive = *job.Unzipper;
    std::vector<PlannedItem> items;
    for (int i = 0; i < archive.GetCount(); ++i) {
        if (!archive.GetItem(i).IsFolder()) items.push_back(ReadingItem(archive.GetItem(i), i));
    }
    job.MainForm->Report(WorkPlanned{TotalOf(items)});
    for (const PlannedItem& item : items) {
        if (StopRequested(job)) return {rrAborted, {}};
        ReportBegun(job, item);
        try {
            archive.VerifyItem(item.archiveIndex);
        } catch (const EArchiveException& error) {
            // In the words a restoration of the item would fail with; damaged
            // data keeps its own, which say what is wrong where.
            const zip::ReportedFailure failure = zip::ReportOf(std::current_exception());
            ReportFailed(job, item,
                         failure.code == zecDamagedData
                             ? std::string(error.what())
                             : ZipFailureReason(failure.errorClass, failure.code, failure.systemText));
        }
    }
    return {rrCompleted, {}};
}

}  // namespace

WorkFinished VerifyBackup(TRestoreJob& job) {
    if (IsFolderCopy(job.ArchivePath)) return VerifyFolderCopy(job);
    if (!job.Unzipper) return {rrError, "no archive is open"};
    return VerifyZipArchive(job);
}
