#include <windows.h>

#include <atomic>
#include <optional>
#include <vector>

#include "platform/FileCopy.h"
#include "platform/LeftoverProbe.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"
#include "platform/WidePath_win32.h"

namespace platform {
namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
// Small enough that a cancel takes effect within a fraction of a second.
constexpr DWORD kChunkSize = 1u << 20;

bool Cancelled(std::int32_t* flag) { return flag && std::atomic_ref<std::int32_t>(*flag).load() != 0; }

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// The copy under a temporary name in the target's folder, held while it is
// written and deleted when the object goes away unless it has taken the
// target's place. The last error survives the deletion.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const std::string& target) {
        const std::string folder = FolderOf(target);
        CreateUnderTemporaryName([&](const std::string& name) {
            file_.Reset(CreateHeldTemporaryFile(folder + name));
            if (file_.get() != INVALID_HANDLE_VALUE) return CreateOutcome::Created;
            const DWORD failure = GetLastError();
            return failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS ? CreateOutcome::NameTaken
                                                                                    : CreateOutcome::Failed;
        });
    }
    ~TemporaryCopy() {
        if (file_.get() == INVALID_HANDLE_VALUE) return;
        const DWORD failure = GetLastError();
        DeleteHeldTemporaryFileOnClose(file_.get());
        file_.Close();
        SetLastError(failure);
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    HANDLE get() const { return file_.get(); }
    // Renames the copy over the target while it is still held.
    bool Replace(const std::string& target) {
        if (!RenameHeldTemporaryFile(file_.get(), target, true)) return false;
        file_.Close();
        return true;
    }

private:
    Handle file_;
};

// Copies the data, testing the flag before every chunk. True when all went through.
bool CopyData(HANDLE in, HANDLE out, std::int32_t* cancelFlag) {
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        if (Cancelled(cancelFlag)) {
            SetLastError(ERROR_REQUEST_ABORTED);
            return false;
        }
        DWORD got = 0;
        if (!ReadFile(in, buffer.data(), kChunkSize, &got, nullptr)) return false;
        if (got == 0) return true;
        for (DWORD done = 0; done < got;) {
            DWORD written = 0;
            if (!WriteFile(out, buffer.data() + done, got - done, &written, nullptr) || written == 0) return false;
            done += written;
        }
    }
}

}  // namespace

struct StagedCopy::State {
    std::optional<TemporaryCopy> copy;
    std::string target;
    DWORD attributes = 0;  // the source's, set once the copy has its name
};

void StagedCopy::Drop::operator()(State* state) const { delete state; }

std::optional<StagedCopy> StagedCopy::Make(const std::string& source, const std::string& target,
                                           std::int32_t* cancelFlag) {
    // The system refuses a read-only target itself, except for emulators that
    // run with the rights of a privileged user; make the rule hold everywhere.
    const DWORD targetAttributes = GetFileAttributesW(WidePath(target).c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES &&
        (targetAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    // A cancel that came before the copy touches nothing.
    if (Cancelled(cancelFlag)) {
        SetLastError(ERROR_REQUEST_ABORTED);
        return std::nullopt;
    }
    // A source that another program writes (or holds unshared) is refused.
    const Handle in(CreateFileW(WidePath(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (in.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(in.get(), &info)) return std::nullopt;
    auto state = std::make_unique<State>();
    TemporaryCopy& copy = state->copy.emplace(target);
    if (copy.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    // The target is untouched until the copy is whole; a cancel or a failure
    // before that only removes the temporary file.
    if (!CopyData(in.get(), copy.get(), cancelFlag)) return std::nullopt;
    SetFileTime(copy.get(), &info.ftCreationTime, &info.ftLastAccessTime, &info.ftLastWriteTime);
    state->target = target;
    state->attributes = info.dwFileAttributes;
    return StagedCopy(state.release());
}

bool StagedCopy::Land() {
    // A locked target makes the rename fail; the target then stays as it was.
    if (!state_->copy->Replace(state_->target)) return false;
    // The source's attributes replace the temporary file's hidden one; a
    // read-only source makes a read-only copy.
    const DWORD wanted = state_->attributes & kKeptAttributes;
    SetFileAttributesW(WidePath(state_->target).c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
    return true;
}

}  // namespace platform
