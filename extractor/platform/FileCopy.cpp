/*
 * Copies in one call: Make stages the copy and Land renames it over the target, and a failure at
 * either step returns false.
 */
#include "platform/FileCopy.h"

namespace platform {

bool CopyFileWithCancel(const std::string& source, const std::string& target, std::int32_t* cancelFlag) {
    std::optional<StagedCopy> staged = StagedCopy::Make(source, target, cancelFlag);
    return staged && staged->Land();
}

}  // namespace platform
