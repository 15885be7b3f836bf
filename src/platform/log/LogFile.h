#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// The log as a file, each line added in one write. The game's own log in its folder
// (Rotating) is added to across sessions and created readable by its owner only; anything there
// but a regular file is refused, as every file the game finds for itself; when a line would take
// it past kRotateAt it becomes NAME.1 (NAME.1 becomes NAME.2 and so on, the kKept-th dropped)
// and a fresh one starts. A log the user names (Named) starts afresh, may be a pipe, and is
// never rotated.
class LogFile {
public:
    static constexpr std::uintmax_t kRotateAt = 1024 * 1024;
    static constexpr int kKept = 3;

    // Both throw RegularFile::Error naming the file when it cannot be written.
    static LogFile Rotating(const std::filesystem::path& file);
    static LogFile Named(const std::filesystem::path& file);

    LogFile(LogFile&& other) noexcept;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    LogFile& operator=(LogFile&&) = delete;
    ~LogFile();

    // False when the line could not be written; the caller stops there.
    bool Write(std::string_view line);
    const std::filesystem::path& file() const { return file_; }

private:
    LogFile(std::filesystem::path file, int fd, std::uintmax_t size);
    void Rotate();

    std::filesystem::path file_;
    // The named file's descriptor; -1 for the rotating one, opened for each line.
    int fd_;
    std::uintmax_t size_;
    bool rotationFailed_ = false;
};
