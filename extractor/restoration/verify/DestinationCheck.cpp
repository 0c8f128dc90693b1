// Comparing the destination with the backup on the worker, for the window:
// the plan's comparison, then each file reported in the order of the work
// (the progress follows them), then the counts and the files that differ.
// Writes nothing.
#include "restoration/carry_out/RestoreWorker.h"
#include "restoration/plan/DestinationComparison.h"

WorkFinished CompareDestination(TRestoreJob& job) {
    RestoreRequest request = job.Request;
    request.makeDestinations = false;
    const DestinationComparison comparison = CompareWithDestination(request, false);
    WorkPlanned planned;
    planned.total.files = comparison.files.size();
    job.Sink->Report(planned);
    DestinationCompared compared{comparison.counts, {}};
    for (const ComparedFile& file : comparison.files) {
        if (StopRequested(job)) return {rrCancelledWhileCopying, {}};
        job.Sink->Report(ItemBegun{file.name, 0, false});
        if (file.state != TargetComparison::Identical) compared.differing.emplace_back(file.name, file.state);
    }
    job.Sink->Report(std::move(compared));
    return {rrCompleted, {}};
}
