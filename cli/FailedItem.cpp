/*
 * Builds the JSON array of failed items, each name and reason made with JsonText.
 */
#include "FailedItem.h"

namespace cli {

Json FailedItemsJson(const std::vector<FailedItem>& items) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back({{"name", JsonText(item.name)}, {"reason", JsonText(item.reason)}});
    return array;
}

}  // namespace cli
