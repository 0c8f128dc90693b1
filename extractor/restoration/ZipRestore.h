// Restoring a ZIP backup: every item of the archive goes to the destination of
// the element that claims it, reported item by item through the job's sink.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"
#include "restoration/RestoreJob.h"
#include "restoration/RestorePlan.h"
#include "restoration/zip/TUnZipper.h"

// Tags every item and sets its TargetName to its element's destination folder
// followed by the item's name with the platform's separators (ZipClaims says
// which element claims an item). An item that no element claims keeps its
// TargetName. An item of an element that is not chosen is not tagged.
void AssignZipTargets(TUnZipper& unzipper, const RestoreRequest& request);

// The handlers of the ZIP component's events during a restoration. They run on
// the worker thread and touch nothing but the component, the stop event and the
// sink; where each item goes comes from the plan.
class ZipRestoreHandlers {
public:
    ZipRestoreHandlers(const RestorePlan& plan, TUnZipper& unzipper, TRestoreJob& job);

    // The item's name below its destination becomes its TargetName and is
    // reported; its destination becomes the component's BaseDirectory (raising
    // ENoSuchDirectory when it is gone). An item that the plan says fails is
    // skipped and reported as failed with the plan's reason.
    void UnzipperConfirmProcessItem(TUnZipper& sender, TZipItem& item, TProcessType processType, bool& confirm);
    // Aborts the item in hand once a stop is requested.
    void UnzipperArchiveItemProgress(TUnZipper& sender, TZipItem& item, int progress, bool& abort);
    // Reports a failed item, unless a stop is requested.
    void UnzipperProcessItemFailure(TUnZipper& sender, TZipItem& item, TProcessType processType,
                                    TErrorClass errorClass, int errorCode);

    // Binds the three handlers to the component's events.
    void Bind(TUnZipper& unzipper);

private:
    const PlannedItem* Planned(const TZipItem& item) const;

    TRestoreJob& job_;
    std::unordered_map<const TZipItem*, const PlannedItem*> planned_;
};
