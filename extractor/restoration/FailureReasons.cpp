/*
 * Turns failures into the short reasons reported for an item: ZIP error codes map to fixed texts,
 * and file or folder failures are judged by what stands at the target path.
 */
#include "restoration/FailureReasons.h"

#include "platform/FileSystem.h"
#include "platform/SystemError.h"

std::string ZipFailureReason(TErrorClass errorClass, int code, const std::string& systemText) {
    // Only write and create failures take the system's own text; for example zecWriteFailed
    // becomes "writing failed: " followed by that text, and other codes ignore it.
    if (!systemText.empty()) {
        if (code == zecWriteFailed) return "writing failed: " + systemText;
        if (code == zecCannotCreateFile) return "cannot create the file: " + systemText;
    }
    switch (code) {
        case zecDamagedData: return "damaged data";
        case zecInvalidMethod: return "a compression method that cannot be read";
        case zecVersion: return "needs a ZIP feature that cannot be read";
        case zecEncrypted: return "encrypted";
        case zecUnsafeName: return kRefusedNameReason;
        case zecLinkInPath: return kLinkInsteadOfFolderReason;
        case zecNoSuchDirectory: return kNoTargetFolderReason;
        case zecCannotCreateFolder: return "cannot create a folder on the way (a file may be in the way)";
        case zecCannotCreateFile: return "cannot create the file (read-only, in use, or a folder is there)";
        case zecWriteFailed: return "writing failed (the disk may be full)";
        case zecReadFailed: return "reading the archive failed";
        case zecBadCRC: return "damaged data (CRC mismatch)";
        default: break;
    }
    // Codes outside the switch fall back on the error class alone.
    return errorClass == TErrorClass::ecInOutError ? "an input or output error" : "an error of the archive";
}

std::string FileCopyFailureReason(const std::string& target) {
    const std::string system = platform::LastSystemErrorText();
    // A folder or link at the target outranks the system's text, which is only the fallback.
    switch (platform::KindOf(target)) {
        case platform::EntryKind::Folder: return kFolderInsteadOfFileReason;
        case platform::EntryKind::Link: return kLinkInsteadOfFileReason;
        default: break;
    }
    return system.empty() ? "cannot copy the file" : system;
}

std::string FolderTargetFailureReason(const std::string& folder) {
    switch (platform::KindOf(folder)) {
        case platform::EntryKind::Link: return kLinkInsteadOfFolderReason;
        case platform::EntryKind::File: return kFileInsteadOfFolderReason;
        // A missing target or any other kind: the folder could not be created.
        default: return kCannotCreateFolderReason;
    }
}
