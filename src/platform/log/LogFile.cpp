/*
 * Writes log lines in one of two ways, told apart by fd_. A rotating log has -1 there and goes
 * through RegularFile::Append for each line, with size_ tracking when to rotate; a named log keeps
 * its descriptor open until the object goes.
 */
#include "platform/log/LogFile.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr mode_t kMode = 0600;

fs::path Generation(const fs::path& file, int n) {
    return fs::path(file.string() + "." + std::to_string(n));
}
} // namespace

LogFile::LogFile(fs::path file, int fd, std::uintmax_t size)
    : file_(std::move(file)), fd_(fd), size_(size) {}

// The source's descriptor becomes -1, so only the new owner closes it.
LogFile::LogFile(LogFile&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)), size_(other.size_),
      rotationFailed_(other.rotationFailed_) {}

LogFile::~LogFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// Opening it once proves it can be written, and says how much it holds.
LogFile LogFile::Rotating(const fs::path& file) {
    RegularFile::Append(file, "", kMode);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A size that cannot be read counts as 0 and does not stop the log.
    return LogFile(file, -1, ec ? 0 : size);
}

LogFile LogFile::Named(const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kMode);
    if (fd < 0) {
        throw RegularFile::Error("'" + PrintableText(file.string()) +
                                 "' cannot be written: " + std::strerror(errno));
    }
    return LogFile(file, fd, 0);
}

bool LogFile::Write(std::string_view line) {
    if (fd_ < 0) {
        // With size_ at 1048500, a line of 76 bytes still fits and one of 77 rotates first. An
        // empty log is not rotated, so a line longer than the limit is still written.
        if (size_ > 0 && size_ + line.size() > kRotateAt && !rotationFailed_) {
            Rotate();
        }
        try {
            RegularFile::Append(file_, line, kMode);
        } catch (const RegularFile::Error&) {
            return false;
        }
        size_ += line.size();
        return true;
    }
    // write may take only part of the line, as a pipe can, or be interrupted by a signal; the loop
    // goes on with the rest.
    while (!line.empty()) {
        const ssize_t written = write(fd_, line.data(), line.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        line.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A generation that cannot be moved leaves the log growing where it is rather than losing it.
void LogFile::Rotate() {
    std::error_code ec;
    // Goes from the oldest down so no file is overwritten before it has moved: .2 replaces .3, .1
    // becomes .2, then the log becomes .1. The first failed rename stops the chain.
    for (int n = kKept; n > 1 && !ec; --n) {
        std::error_code missing;
        // symlink_status looks at the link itself, so a dangling link is moved too; a generation
        // that is absent is skipped without setting ec.
        if (fs::exists(fs::symlink_status(Generation(file_, n - 1), missing))) {
            fs::rename(Generation(file_, n - 1), Generation(file_, n), ec);
        }
    }
    if (!ec) {
        fs::rename(file_, Generation(file_, 1), ec);
    }
    if (ec) {
        // Stays set for the life of the object, so a failed rotation is not tried again at each
        // line.
        rotationFailed_ = true;
        return;
    }
    size_ = 0;
}
