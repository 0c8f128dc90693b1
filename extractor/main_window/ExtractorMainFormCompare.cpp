// File > Compare with destination: the targets a restoration of the checked
// elements would write, compared with the backup on the worker (the bar
// follows the files), and at the end the counts in place of the outcome and
// each file that is not identical below them.
#include "localisation/messages/MessageLists.h"
#include "main_window/ExtractorMainForm.h"
#include "main_window/RunTexts.h"

using namespace ui;
using namespace localisation;

namespace {

int MessageOfState(TargetComparison state) {
    switch (state) {
        case TargetComparison::NewerOnDisk: return kMsgCompareNewer;
        case TargetComparison::OlderOnDisk: return kMsgCompareOlder;
        case TargetComparison::Missing: return kMsgCompareMissing;
        default: return kMsgCompareDifferent;
    }
}

}  // namespace

void TExtrMainForm::CompareActnExecute() {
    compared_ = {};
    TakeDestinations();
    StartRun(WorkKind::Compare);
}

void TExtrMainForm::ShowComparisonEnd() {
    const WorkProgress& progress = session_->Progress();
    const bool completed = progress.Finished() && progress.Finished()->result == rrCompleted;
    controls_.progressBar->SetPosition(BarPosition(progress));
    controls_.progressBar->SetState(completed ? TProgressState::Normal : TProgressState::Error);
    if (completed) {
        const auto count = [this](TargetComparison state) {
            return std::to_string(compared_.counts[static_cast<std::size_t>(state)]);
        };
        verdict_ = FillNumbered(Message(kMsgComparedCounts),
                                {count(TargetComparison::Identical), count(TargetComparison::NewerOnDisk),
                                 count(TargetComparison::OlderOnDisk), count(TargetComparison::Different),
                                 count(TargetComparison::Missing)});
        for (const auto& [name, state] : compared_.differing) {
            details_.push_back(FillNumbered(Message(kMsgComparedItem), {name, Message(MessageOfState(state))}));
        }
    }
    controls_.statusLbl->SetCaption(completed ? verdict_ : session_->Log().Lines().back());
}
