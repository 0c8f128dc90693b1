// An item that extract, restore or verify could not bring back, with why.
#pragma once

#include <vector>

#include "Json.h"
#include "restoration/reports/WorkProgress.h"

namespace cli {

using ::FailedItem;

// The items as a JSON array: [{"name": ..., "reason": ...}, ...].
Json FailedItemsJson(const std::vector<FailedItem>& items);

}  // namespace cli
