// The items of TUnZipper.h: their names live in the component's name store.
#include <string>
#include <string_view>

#include "platform/Path.h"
#include "restoration/zip/DosDateTime.h"
#include "restoration/zip/ItemNameStore.h"
#include "restoration/zip/TUnZipper.h"

std::optional<CalendarTime> TZipItem::ModificationTime() const {
    return zip::DecodeDosDateTime(entry_.dosDate, entry_.dosTime);
}

// A name ending in either slash counts as a folder. An empty name, as when nothing is stored, does
// not.
bool TZipItem::IsFolder() const {
    const std::string_view name = FileName();
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// This gives the name as stored in the archive, never a name set through TargetName, and an empty
// view when there is no stored name.
TItemText TArchiveItem::FileName() const {
    return TargetName.stored_ ? zip::ItemNameStore::NameOf(TargetName.stored_) : std::string_view();
}

// The stored name is shared, but a set name gets its own fresh KeepApart entry, so the copy does
// not depend on the original's.
TTargetName::TTargetName(const TTargetName& other) : stored_(other.stored_) {
    if (other.set_) set_ = zip::ItemNameStore::KeepApart(zip::ItemNameStore::NameOf(other.set_.get()));
}

TTargetName& TTargetName::operator=(const TTargetName& other) {
    // The copy is built first, so its KeepApart entry exists before this object gives up its own
    // set name.
    if (this != &other) *this = TTargetName(other);
    return *this;
}

TTargetName& TTargetName::operator=(const std::string& text) {
    set_ = zip::ItemNameStore::KeepApart(text);
    return *this;
}

// A set name wins and is returned as given. Otherwise the stored name is returned with the
// platform's separators.
std::string TTargetName::Text() const {
    if (set_) return std::string(zip::ItemNameStore::NameOf(set_.get()));
    return stored_ ? platform::WithPlatformSeparators(std::string(zip::ItemNameStore::NameOf(stored_))) : std::string();
}
