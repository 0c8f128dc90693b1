// An item that extract, restore or verify could not bring back, with why.
#pragma once

#include <vector>

#include "restoration/WorkProgress.h"

namespace cli {

class JsonWriter;

using ::FailedItem;

// The key and its array: "KEY": [{"name": ..., "reason": ...}, ...].
void WriteFailedItems(JsonWriter& writer, const char* key, const std::vector<FailedItem>& items);

}  // namespace cli
