#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

// The far end of a named pipe a run of the game is given, on a thread of its own, as a shell's
// `printf ... >pipe` or `cat pipe` would be. Neither waits for ever: each gives up once the
// object goes, so a run that never opens the pipe fails its test rather than hanging it.
class FifoWriter {
public:
    // Writes text once the run opens the pipe for reading, then closes it.
    FifoWriter(const std::filesystem::path& pipe, std::string text);
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;
    ~FifoWriter();

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class FifoReader {
public:
    // Reads what the run writes from the moment it opens the pipe until it first closes it.
    explicit FifoReader(const std::filesystem::path& pipe);
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader();

    // Whether the writer has come and gone.
    bool done() const { return done_; }
    // All that was read, once the pipe holds nothing more: for a run that has ended, all it
    // wrote, or nothing when it never opened the pipe.
    std::string Take();

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::string text_;
    std::thread thread_;
};
