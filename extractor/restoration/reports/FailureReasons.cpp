/*
 * Maps failures to the fixed reason texts declared in the header. ZIP failures go by the
 * extraction's error code, while copy and folder failures go by the kind of entry now standing at
 * the target path.
 */
#include "restoration/reports/FailureReasons.h"

#include "platform/FileSystem.h"
#include "platform/SystemError.h"

std::string ZipFailureReason(TErrorClass errorClass, int code, const std::string& systemText) {
    // The system's own words are used only for a failed write or create, led by a prefix. Without
    // them, those two codes fall through to the fixed texts below.
    if (!systemText.empty()) {
        if (code == zecWriteFailed) return kWriteFailedPrefix + systemText;
        if (code == zecCannotCreateFile) return kCannotCreateFilePrefix + systemText;
    }
    switch (code) {
        case zecDamagedData: return kDamagedDataReason;
        case zecInvalidMethod: return kUnreadableMethodReason;
        case zecVersion: return "needs a ZIP feature that cannot be read";
        case zecEncrypted: return kEncryptedReason;
        case zecUnsafeName: return kRefusedNameReason;
        case zecLinkInPath: return kLinkInsteadOfFolderReason;
        case zecNoSuchDirectory: return kNoTargetFolderReason;
        case zecCannotCreateFolder: return "cannot create a folder on the way (a file may be in the way)";
        case zecCannotCreateFile: return "cannot create the file (read-only, in use, or a folder is there)";
        case zecWriteFailed: return "writing failed (the disk may be full)";
        case zecReadFailed: return kReadFailedReason;
        case zecBadCRC: return kBadCrcReason;
        default: break;
    }
    // Codes not listed fall back to a reason from the error's class alone.
    return errorClass == TErrorClass::ecInOutError ? "an input or output error" : "an error of the archive";
}

std::string FileCopyFailureReason(const std::string& target) {
    // The text is taken before the target is examined, so it stays the copy's own error.
    const std::string system = platform::LastSystemErrorText();
    // A folder or link at the target explains the failure better than the system text. Otherwise
    // that text is used, or a fixed reason when it is empty.
    switch (platform::KindOf(target)) {
        case platform::EntryKind::Folder: return kFolderInsteadOfFileReason;
        case platform::EntryKind::Link: return kLinkInsteadOfFileReason;
        default: break;
    }
    return system.empty() ? kCannotCopyReason : system;
}

std::string FolderTargetFailureReason(const std::string& folder) {
    switch (platform::KindOf(folder)) {
        case platform::EntryKind::Link: return kLinkInsteadOfFolderReason;
        case platform::EntryKind::File: return kFileInsteadOfFolderReason;
        default: return kCannotCreateFolderReason;
    }
}
