// Why an item of a restoration failed, in plain words. The window's log names
// only the item; the command line shows these reasons beside it.
#pragma once

#include <string>

#include "restoration/zip/TUnZipper.h"

// A ZIP item's failure as the extraction classed it; systemText, the system's
// words for a failed write or create (TUnZipper::FailureSystemText), is added.
std::string ZipFailureReason(TErrorClass errorClass, int code, const std::string& systemText = {});

// A file of a folder copy that could not be copied to target; called at once
// after the failure, while the system's last error is still the copy's.
std::string FileCopyFailureReason(const std::string& target);

// A folder of a folder copy whose target folder is missing or no folder.
std::string FolderTargetFailureReason(const std::string& folder);

// A ZIP item that no element claimed: its name was refused by the listing.
inline constexpr const char* kRefusedNameReason = "refused: the name leaves the destination folder";

// What stands in the way of a target, found before anything is written.
inline constexpr const char* kCannotCreateFolderReason = "cannot create the folder";
inline constexpr const char* kLinkInsteadOfFolderReason = "refused: a link stands where a folder is needed";
inline constexpr const char* kFileInsteadOfFolderReason = "a file stands where a folder is needed";
inline constexpr const char* kNoTargetFolderReason = "the target folder does not exist";
inline constexpr const char* kReadOnlyTargetReason = "the file there is read-only";
inline constexpr const char* kFolderInsteadOfFileReason = "a folder stands where the file goes";
inline constexpr const char* kLinkInsteadOfFileReason = "refused: a link stands where the file goes";
inline constexpr const char* kUnreadableFolderReason = "the folder cannot be read";
inline constexpr const char* kNotAFileReason = "something other than a file is there";

// What reading an item's data found.
inline constexpr const char* kBadCrcReason = "damaged data (CRC mismatch)";
inline constexpr const char* kDamagedDataReason = "damaged data";
inline constexpr const char* kReadFailedReason = "reading the archive failed";
inline constexpr const char* kEncryptedReason = "encrypted";
inline constexpr const char* kUnreadableMethodReason = "a compression method that cannot be read";
inline constexpr const char* kCannotCopyReason = "cannot copy the file";
// Led by these, the system's own words follow.
inline constexpr const char* kWriteFailedPrefix = "writing failed: ";
inline constexpr const char* kCannotCreateFilePrefix = "cannot create the file: ";
