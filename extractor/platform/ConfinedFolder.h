// Writing files below a base folder without ever leaving it: every folder level
// below the base is reached one at a time and must be a real folder, never a
// symbolic link, junction or other reparse point, and a file is never written
// through a link either. The base folder itself is the caller's choice and is
// taken as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CalendarTime.h"

namespace platform {

enum class TargetError {
    None,
    NoSuchFolder,        // a level is missing and may not be created
    LinkInPath,          // a level or the file is a link or reparse point
    NotAFolder,          // a level exists but is a file
    CannotCreateFolder,  // a missing level could not be created
    CannotCreateFile,    // the file could not be created (read-only, locked, a folder is there)
    NotARegularFile,     // something other than a plain file is at the file's name
};

// What an archive says about a file's attributes; each platform applies what it knows.
struct StoredAttributes {
    std::uint32_t dosAttributes = 0;          // read-only 0x01, hidden 0x02, system 0x04, archive 0x20
    std::optional<std::uint32_t> unixMode;    // permission bits, when the archive was made on Unix
};

class ConfinedFolder;

// How a finished file takes its name.
enum class Placement {
    ReplaceExisting,  // over a plain file that is there
    KeepExisting,     // only when nothing is there; otherwise the new data is dropped
};

// A file being written inside a ConfinedFolder (which must outlive it). The data
// goes to a temporary file in that folder, which takes the target's name only in
// Finish, once it is complete: until then a file at the target stays exactly as
// it was. Unless Finish puts it in place, the temporary file is deleted when the
// object goes away, so nothing partly written ever stays behind. On Linux a
// file whose target is not there yet has no name at all until Place (see
// ConfinedFolder_posix.cpp; EXTRACTOR_NO_UNNAMED_FILES=1 turns that off).
class OutputFile {
public:
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Writes all bytes; false when the write fails (disk full).
    bool Write(const void* data, std::size_t size);
    // Ends the writing: sets the last-write time (local time, when given) and
    // the attributes, and closes the file for writing while it stays held under
    // its temporary name. False when closing failed (the data may not all be
    // stored): the temporary file is deleted and the target stays as it was.
    bool Complete(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes);
    // Gives the completed file its target's name as placement says. False when
    // renaming failed: the temporary file is deleted and the target stays as it
    // was. True also when KeepExisting found a file there and dropped the new data.
    // Complete and Place may run on different threads, one after the other.
    bool Place(Placement placement = Placement::ReplaceExisting);
    // Complete, then Place.
    bool Finish(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes,
                Placement placement = Placement::ReplaceExisting);
    // Closes and deletes the temporary file; the target stays as it was.
    void Discard();
    // The target's path, for messages.
    const std::string& Path() const { return path_; }

private:
    friend class ConfinedFolder;
#ifdef _WIN32
    using Handle = void*;
    OutputFile(Handle handle, std::string temporaryPath, std::string path)
        : temporaryPath_(std::move(temporaryPath)), handle_(handle), path_(std::move(path)) {}
    std::string temporaryPath_;
    std::uint32_t dosAttributes_ = 0;  // given to Complete, set by Place (a rename keeps none of them)
    bool targetChecked_ = true;        // false: the target was not looked at when the file began
#else
    using Handle = int;
    OutputFile(Handle handle, int folder, std::string temporaryName, std::string name, std::string path)
        : folder_(folder),
          temporaryName_(std::move(temporaryName)),
          name_(std::move(name)),
          handle_(handle),
          path_(std::move(path)) {}
    // Made without a name (where the system allows, for a target not there
    // yet): it gets its name only in Place, and a killed run leaves nothing.
    bool Unnamed() const { return temporaryName_.empty(); }
    bool PlaceUnnamed(Placement placement);
    bool ReplaceFromUnnamed();
    int folder_ = -1;
    std::string temporaryName_;  // empty for an unnamed file
    std::string name_;
    int hold_ = -1;  // after Complete: keeps the lock until the file has its name
    bool modeFromArchive_ = false;  // Complete set the archive's permissions
#endif
    void CloseQuietly();
    Handle handle_;
    std::string path_;
    bool completed_ = false;
};

class ConfinedFolder {
public:
    // Reaches base + levels[0] + levels[1] + ... . base may be empty (the
    // current folder); when it is missing and createMissing is set, it is
    // created with all its missing levels (a \\server\share prefix is kept).
    // Each level must be one plain name (no separator, not "." or "..");
    // missing levels are created when createMissing is set.
    static std::optional<ConfinedFolder> Open(const std::string& base, const std::vector<std::string>& levels,
                                              bool createMissing, TargetError& error);

    ConfinedFolder(ConfinedFolder&& other) noexcept;
    ConfinedFolder& operator=(ConfinedFolder&& other) noexcept;
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;
    ~ConfinedFolder();

    // Starts the file name (one plain name) here, to replace an existing plain
    // file once it is finished. A link, folder or special file at that name, and a
    // read-only file (also for a privileged user), are left alone and refused.
    // knownAbsent: the caller has just seen nothing there, so the target is
    // not looked up now; whatever appears meanwhile is still never replaced
    // unless it is a plain file that may be (then Place fails for the rest).
    std::optional<OutputFile> CreateOutputFile(const std::string& name, TargetError& error,
                                               bool knownAbsent = false);

    // The folder's path with a trailing separator ("" for the current folder).
    const std::string& Path() const { return path_; }

private:
#ifdef _WIN32
    explicit ConfinedFolder(std::string path) : path_(std::move(path)) {}
#else
    ConfinedFolder(int handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    int handle_ = -1;
#endif
    std::string path_;
};

}  // namespace platform
