// How the files of a folder backup are copied, where a test wants it otherwise
// than the machine would choose: the number of copying threads, and a hook that
// holds a copy at its start.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct CopySettings {
    // Threads that copy; 0 makes every copy on the worker's thread. None: one
    // per processor, at most two, and none on a single processor.
    std::optional<unsigned> threads;
    // Called on the thread that makes a copy, just before it begins, with the
    // source and the flag that stops it (read through std::atomic_ref).
    using BeforeCopy = std::function<void(const std::string& source, std::int32_t& stopFlag)>;
    BeforeCopy beforeCopy;
};
