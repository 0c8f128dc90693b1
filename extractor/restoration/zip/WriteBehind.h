// Writing a large item's data on a thread of its own, so that reading and
// decoding run ahead of the file system: a small ring of buffers lies between
// the decoder, which fills them, and the writer, which empties them in order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ConfinedFolder.h"
#include "platform/Thread.h"

namespace zip {

class WriteBehind {
public:
    // Starts the writer for file, which must outlive this object; false from
    // Started when no thread could be had (the caller then writes itself).
    explicit WriteBehind(platform::OutputFile& file);
    // Stops the writer, dropping what it has not written, and waits for it.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    bool Started() const { return thread_ != nullptr; }
    // Copies the bytes into the ring, waiting while it is full. False once a
    // write has failed.
    bool Put(const std::uint8_t* data, std::size_t size);
    // Waits until all that was put is written; false when a write failed.
    bool Finish();
    // Why the write failed, in the system's words (taken on the writer's thread).
    const std::string& FailureText() const { return failureText_; }

private:
    static constexpr std::size_t kBuffers = 8;
    static constexpr std::size_t kBufferSize = 256u << 10;

    std::uint32_t Run();
    // Hands the buffer being filled to the writer and takes the next free one.
    bool HandOver();

    platform::OutputFile& file_;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t filling_ = 0;  // the decoder's buffer
    std::size_t queued_ = 0;   // full buffers waiting for the writer, after the one it writes
    std::size_t writing_ = 0;  // the writer's next buffer
    bool stopping_ = false;
    bool failed_ = false;
    std::string failureText_;
    // Last: the writer ends before what it uses goes.
    std::unique_ptr<platform::WorkerThread> thread_;
};

}  // namespace zip
