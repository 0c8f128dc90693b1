// Copying one file over any existing target, abandonable from another thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Copies source to target, with the source's attributes and last-write time.
// The data goes to a temporary file in the target's folder, which is renamed
// over the target only once the copy is complete: until then an existing target
// stays exactly as it was. The temporary file is held while it is written (see
// LeftoverFiles.h). *cancelFlag is polled while the data is copied; when another
// thread sets it to non-zero, the copy stops. A cancelled or failed copy leaves
// no temporary file. Returns true when the file was copied. Reads and writes of
// the flag elsewhere go through std::atomic_ref.
//
// Like Windows, POSIX refuses a target without write permission (a read-only
// file) even to a privileged user, and a source or target that another process
// holds locked (a share mode on Windows, an advisory lock on POSIX).
bool CopyFileWithCancel(const std::string& source, const std::string& target, std::int32_t* cancelFlag);

// CopyFileWithCancel in two steps, for a caller that copies several files at
// once and lets them take their names in its own order: Make does everything
// but the rename (the temporary file, held, has the source's data, time and
// attributes), Land renames it over the target. Dropped without Land, the
// temporary file goes and the target stays as it was. Make and Land may run on
// different threads.
class StagedCopy {
public:
    // Nothing when the copy failed or was cancelled; the last system error says why.
    static std::optional<StagedCopy> Make(const std::string& source, const std::string& target,
                                          std::int32_t* cancelFlag);
    // False when the rename failed (a locked target): the target stays as it was.
    bool Land();

    struct State;  // each platform's

private:
    struct Drop {
        void operator()(State* state) const;
    };
    explicit StagedCopy(State* state) : state_(state) {}
    std::unique_ptr<State, Drop> state_;
};

}  // namespace platform
