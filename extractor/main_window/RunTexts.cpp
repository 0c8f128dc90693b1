/*
 * Builds the window's texts of a run from a WorkProgress, taking each wording from the message
 * list through the MessageText callback and filling it with FillNumbered. The status line joins
 * its parts with a three-space gap. The summaries and check texts each fill one message with
 * counts, sizes, folder lists and durations. The engine's reasons are swapped for messages either
 * by exact text or by prefix.
 */
#include "main_window/RunTexts.h"

#include <algorithm>
#include <iterator>

#include "localisation/messages/MessageLists.h"
#include "main_window/choose_files/TreeTexts.h"
#include "restoration/reports/AmountText.h"
#include "restoration/reports/FailureReasons.h"

using namespace localisation;

namespace {

constexpr const char* kGap = "   ";

std::string Number(std::uint64_t n) { return std::to_string(n); }

// Sizes are shown through SizeText, which takes a double.
std::string Bytes(std::uint64_t n) { return SizeText(static_cast<double>(n)); }

// An engine text paired with the message that replaces it.
struct ReasonText {
    const char* engine;
    int message;
};

// The engine's texts with a message of their own; the prefixed ones are
// followed by the system's words.
constexpr ReasonText kWholeReasons[] = {
    {kBadCrcReason, kMsgReasonBadCrc},
    {kDamagedDataReason, kMsgReasonDamagedData},
    {kReadFailedReason, kMsgReasonReadFailed},
    {kEncryptedReason, kMsgReasonEncrypted},
    {kUnreadableMethodReason, kMsgReasonUnreadableMethod},
    {kRefusedNameReason, kMsgReasonRefusedName},
    {kFolderInsteadOfFileReason, kMsgReasonFolderInsteadOfFile},
    {kReadOnlyTargetReason, kMsgReasonReadOnlyTarget},
    {kNoTargetFolderReason, kMsgReasonNoTargetFolder},
    {kCannotCopyReason, kMsgReasonCannotCopy},
};
// Matched by their start only; what follows the prefix is kept and appended to the translated
// message.
constexpr ReasonText kPrefixReasons[] = {
    {kWriteFailedPrefix, kMsgReasonWriteFailed},
    {kCannotCreateFilePrefix, kMsgReasonCannotCreateFile},
};

}  // namespace

std::string StatusText(const WorkProgress& progress, std::chrono::duration<double> elapsed,
                       const RestoreLog::MessageText& message) {
    const WorkAmount& done = progress.Done();
    const WorkAmount& total = progress.Total();
    std::string text = FillNumbered(message(kMsgFilesProgress), {Number(done.files), Number(total.files)});
    text += kGap + FillNumbered(message(kMsgBytesProgress), {Bytes(done.bytes), Bytes(total.bytes)});
    // Pace is added only when PaceOf gives one and it knows the seconds left, so until then the
    // line shows files and data alone.
    if (const auto pace = PaceOf(done.bytes, total.bytes, elapsed); pace && pace->secondsLeft) {
        text += kGap + FillNumbered(message(kMsgPace), {SizeText(pace->bytesPerSecond), DurationText(*pace->secondsLeft)});
    }
    if (const auto failed = progress.Failures().size(); failed != 0) {
        text += kGap + FillNumbered(message(kMsgFailedSoFar), {Number(failed)});
    }
    return text;
}

int BarPosition(const WorkProgress& progress) {
    // A completed run fills the bar whatever the counts say.
    if (progress.Finished() && progress.Finished()->result == rrCompleted) return kProgressBarRange;
    const WorkAmount& done = progress.Done();
    const WorkAmount& total = progress.Total();
    // When the plan holds no bytes, the share is taken by files, so a run of empty files still
    // moves the bar.
    const std::uint64_t share = total.bytes != 0 ? ShareOf(done.bytes, total.bytes, kProgressBarRange)
                                                 : ShareOf(done.files, total.files, kProgressBarRange);
    return static_cast<int>(share);
}

std::string TranslatedReason(const std::string& reason, const RestoreLog::MessageText& message) {
    // Exact matches are tried before prefixes. Example: a reason that starts with
    // kWriteFailedPrefix becomes the write-failed message followed by the rest of the engine's
    // text.
    for (const ReasonText& whole : kWholeReasons) {
        if (reason == whole.engine) return message(whole.message);
    }
    for (const ReasonText& prefix : kPrefixReasons) {
        const std::string_view lead = prefix.engine;
        if (reason.starts_with(lead)) return message(prefix.message) + reason.substr(lead.size());
    }
    return reason;
}

std::vector<std::string> ReasonLines(const WorkProgress& progress, const RestoreLog::MessageText& message) {
    std::vector<std::string> lines;
    for (const FailedItem& item : progress.Failures()) {
        lines.push_back(FillNumbered(message(kMsgItemReason), {item.name, TranslatedReason(item.reason, message)}));
    }
    return lines;
}

namespace {

std::string FolderList(const std::vector<std::string>& folders) {
    std::string where;
    // Example: folders "X" and "Y" give "X, Y"; no folders give an empty string.
    for (const std::string& folder : folders) where += (where.empty() ? "" : ", ") + folder;
    return where;
}

}  // namespace

std::string RestoredSummary(const WorkProgress& progress, const std::vector<std::string>& folders,
                            std::chrono::duration<double> elapsed, const RestoreLog::MessageText& message) {
    // Counts only the items that succeeded, not all the work done.
    const WorkAmount restored = progress.Succeeded();
    return FillNumbered(message(kMsgRestoredSummary),
                        {Number(restored.files), Bytes(restored.bytes), FolderList(folders),
                         Number(progress.Failures().size()), DurationText(elapsed.count())});
}

std::string RestoredChosenSummary(const WorkProgress& progress, std::uint64_t backupFiles,
                                  const std::vector<std::string>& folders, std::chrono::duration<double> elapsed,
                                  const RestoreLog::MessageText& message) {
    const WorkAmount restored = progress.Succeeded();
    return FillNumbered(message(kMsgRestoredChosenSummary),
                        {Number(restored.files), choosefiles::GroupedNumber(backupFiles), Bytes(restored.bytes),
                         FolderList(folders), Number(progress.Failures().size()), DurationText(elapsed.count())});
}

std::string VerifyVerdict(const WorkProgress& progress, const RestoreLog::MessageText& message) {
    const std::uint64_t checked = progress.Done().files;
    const std::size_t bad = progress.Failures().size();
    // With no failures this is the intact message with the number checked; otherwise the damaged
    // count comes first, then the files checked.
    if (bad == 0) return FillNumbered(message(kMsgVerifiedIntact), {Number(checked)});
    return FillNumbered(message(kMsgVerifiedDamaged), {Number(bad), Number(checked)});
}

std::string StoppedCheckCounts(const WorkProgress& progress, const RestoreLog::MessageText& message) {
    const std::size_t bad = progress.Failures().size();
    // Files checked are the succeeded ones plus the failed ones; e.g. 40 succeeded and 2 failed
    // give 42 checked, of the plan's total files, with 2 damaged.
    const std::uint64_t checked = progress.Succeeded().files + bad;
    return FillNumbered(message(kMsgCheckStopped), {Number(checked), Number(progress.Total().files), Number(bad)});
}
