/*
 * Writes one file's data on a worker thread through a ring of kBuffers buffers of kBufferSize
 * bytes each. The decoder fills buffers_[filling_] in Put, and HandOver raises queued_ and moves
 * it on. Run writes buffers_[writing_] and lowers queued_, so both indices advance in the same
 * order. One mutex guards the counters and flags, and one condition variable wakes both sides. A
 * write failure is recorded once, and every later Put, HandOver and Finish returns false.
 */
#include "restoration/zip/WriteBehind.h"

#include <algorithm>

#include "platform/SystemError.h"

namespace zip {

WriteBehind::WriteBehind(platform::OutputFile& file) : file_(file), buffers_(kBuffers) {
    // Reserving up front means the inserts never reallocate, since a buffer holds at most
    // kBufferSize bytes.
    for (std::vector<std::uint8_t>& buffer : buffers_) buffer.reserve(kBufferSize);
    // If no thread could be started, thread_ stays empty and Started reports false.
    thread_ = platform::WorkerThread::Start([this] { return Run(); }, platform::ThreadPriority::Caller);
}

WriteBehind::~WriteBehind() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.reset();  // waits for it
}

bool WriteBehind::Put(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        std::vector<std::uint8_t>& buffer = buffers_[filling_];
        // For example, with 200 KiB already in the buffer and 100 KiB to put, the part is 56 KiB.
        // That fills the buffer and hands it over, and the remaining 44 KiB goes into the next
        // buffer.
        const std::size_t part = std::min(size, kBufferSize - buffer.size());
        buffer.insert(buffer.end(), data, data + part);
        data += part;
        size -= part;
        if (buffer.size() == kBufferSize && !HandOver()) return false;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // Reports a failure from an earlier buffer even when this call handed nothing over.
    return !failed_;
}

bool WriteBehind::HandOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++queued_;
    changed_.notify_all();
    // The next buffer is free once the writer is done with it: at most
    // kBuffers - 1 are queued or being written while the decoder fills one.
    changed_.wait(lock, [this] { return failed_ || queued_ < kBuffers; });
    filling_ = (filling_ + 1) % kBuffers;
    return !failed_;
}

bool WriteBehind::Finish() {
    // A partly filled last buffer is handed over, while an empty one is not.
    if (!buffers_[filling_].empty() && !HandOver()) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || queued_ == 0; });
    return !failed_;
}

std::uint32_t WriteBehind::Run() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || queued_ > 0; });
            // On stop, buffers still queued are dropped. After a failure the thread ends, and the
            // waiting side wakes through failed_.
            if (stopping_ || failed_) return 0;
        }
        std::vector<std::uint8_t>& buffer = buffers_[writing_];
        // The write runs outside the lock, so the decoder can fill other buffers meanwhile.
        const bool written = file_.Write(buffer.data(), buffer.size());
        const std::string failure = written ? std::string() : platform::LastSystemErrorText();
        // Clearing keeps the capacity for the next round of the ring.
        buffer.clear();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            writing_ = (writing_ + 1) % kBuffers;
            --queued_;
            if (!written) {
                failed_ = true;
                failureText_ = failure;
            }
        }
        changed_.notify_all();
    }
}

}  // namespace zip
