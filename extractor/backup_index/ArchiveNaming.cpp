// Names of a backup's data: the index's name, optionally followed by the stamp
// of a date-time value, or placed in a folder named by that stamp.
#include "backup_index/ArchiveTimestamp.h"
#include "backup_index/Backupproindex.h"
#include "platform/Path.h"
#include "platform/TextEncoding.h"

namespace {

constexpr std::int32_t kStampAppended = 0;
constexpr std::int32_t kStampFolder = 1;

}  // namespace

// The index's name is a text in the ANSI code page of the machine that wrote
// it; as part of a path it must be in the platform's form.
std::string VUvivuzOvuDodid::NameInPaths() const { return platform::AnsiToNative(name); }

std::string VUvivuzOvuDodid::GetArchiveBaseName(double dateTime) const {
    const std::string base = NameInPaths();
    if (use_timestamps && timestamps_using_method == kStampAppended) return base + " " + FormatTimestamp(dateTime);
    return base;
}

std::string VUvivuzOvuDodid::GetTimestampFolder(double dateTime) const {
    if (use_timestamps && timestamps_using_method == kStampFolder) {
        return FormatTimestamp(dateTime) + platform::kPathSeparator;
    }
    return {};
}
