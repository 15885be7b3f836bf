/*
 * Reads, replaces, creates and appends to plain files, and refuses a name that is a symbolic link,
 * pipe, directory or device with RegularFile::Error. The operations get their descriptor from
 * Open, which checks what it opened, and the writing ones push their bytes through WriteAll. A
 * Descriptor closes itself when an exception passes, while Write, Create and the one-off Append
 * finish through Close so that a late error is seen. Appender keeps its descriptor between calls
 * instead, and Reach confirms each time that the name still leads to the same file.
 */
#include "platform/storage/RegularFile.h"

#include "platform/log/PrintableText.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Sole owner of a descriptor; -1 marks one that was released or moved from, which the destructor
// skips. The destructor drops any error from close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

    int get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw RegularFile::Error("'" + PrintableText(file.string()) + "' " + problem);
}

// The error is passed in because the lstat calls here can overwrite errno. The code alone may not
// tell what is in the way: opening a pipe without a reader for writing gives ENXIO, and a
// directory gives EISDIR. Looking at the name turns both into "is not a regular file".
[[noreturn]] void FailOpen(const std::filesystem::path& file, int error, const char* failure) {
    struct stat info {};
    if (error == ELOOP || (lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode))) {
        Fail(file, "is a symbolic link, which is not followed");
    }
    if (lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Fail(file, "is not a regular file");
    }
    Fail(file, std::string(failure) + ": " + std::strerror(error));
}

// Non-blocking only for the open, so that a pipe cannot hold it; the checks that follow
// refuse anything that is not a plain file.
Descriptor Open(const std::filesystem::path& file, int flags, mode_t mode) {
    // O_RDONLY is zero on Linux, so it cannot be tested as a bit; the access mode is masked out
    // and compared.
    const bool reading = (flags & O_ACCMODE) == O_RDONLY;
    Descriptor fd(open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (fd.get() < 0) {
        FailOpen(file, errno, reading ? "cannot be read" : "cannot be opened");
    }
    struct stat info {};
    // Asked of the descriptor rather than the name, so the answer holds for the very file that was
    // opened, even if the name has changed hands since.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail(file, "is not a regular file");
    }
    const int status = fcntl(fd.get(), F_GETFL);
    if (status < 0 || fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) < 0) {
        Fail(file, std::string("cannot be opened: ") + std::strerror(errno));
    }
    return fd;
}

// Uses the largest unit that divides the size exactly, so nothing is rounded: 1048576 gives "1
// MiB", 1572864 gives "1536 KiB" and 1000 gives "1000 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

void WriteAll(const std::filesystem::path& file, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may take only part: if it takes 4 of 10 bytes, the next round offers the other
        // 6. After a failure the bytes already taken remain in the file, so callers that must not
        // leave them clean up themselves.
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            Fail(file, std::string("cannot be written: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void Close(const std::filesystem::path& file, Descriptor& fd) {
    // Released before the result is known, so the destructor never closes the same number again,
    // even when this close fails.
    if (close(fd.Release()) != 0) {
        Fail(file, std::string("cannot be written: ") + std::strerror(errno));
    }
}

// Fails with EEXIST where the target is there. A system without a rename that refuses to
// replace is the browser's, whose file system no other process shares: there nothing can come
// between the check and the rename.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
        // Set by hand so that Create can read errno the same way for both variants.
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
#endif
}
} // namespace

// The size is checked before and while reading, so a file that grows is refused too.
std::optional<std::string> RegularFile::Read(const std::filesystem::path& file,
                                             std::size_t largest) {
    struct stat info {};
    // Only a missing file reads as nullopt. Other lstat errors fall through to Open, which throws.
    if (lstat(file.c_str(), &info) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    const Descriptor fd = Open(file, O_RDONLY, 0);
    const std::string tooLarge = "is larger than " + SizeText(largest);
    if (fstat(fd.get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > largest) {
        Fail(file, tooLarge);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Fail(file, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) {
            return bytes;
        }
        // bytes never exceeds largest, so the subtraction cannot wrap. With a limit of 100000, a
        // first read of 65536 leaves 34464; a second read of 34464 still fits, and one byte more
        // is refused.
        if (static_cast<std::size_t>(got) > largest - bytes.size()) {
            Fail(file, tooLarge);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void RegularFile::Write(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    Descriptor fd = Open(file, O_WRONLY | O_CREAT, mode);
    // Emptied only after Open has accepted the file; O_TRUNC would cut it before the checks ran.
    if (ftruncate(fd.get(), 0) != 0) {
        Fail(file, std::string("cannot be written: ") + std::strerror(errno));
    }
    WriteAll(file, fd.get(), bytes);
    Close(file, fd);
}

// A temporary file left by a crash is replaced, never written through. The bytes reach the
// disk before the name does, so not even a crash leaves a short file under it.
bool RegularFile::Create(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    struct stat info {};
    if (lstat(file.c_str(), &info) == 0) {
        return false;
    }
    std::filesystem::path partial = file;
    partial += ".partial";
    // The result is not needed: if something is still there, O_EXCL makes the open below fail.
    unlink(partial.c_str());
    try {
        Descriptor fd = Open(partial, O_WRONLY | O_CREAT | O_EXCL, mode);
        WriteAll(partial, fd.get(), bytes);
        if (fsync(fd.get()) != 0) {
            Fail(partial, std::string("cannot be written: ") + std::strerror(errno));
        }
        Close(partial, fd);
    } catch (const Error&) {
        unlink(partial.c_str());
        throw;
    }
    if (RenameNoReplace(partial, file) != 0) {
        // Kept because the unlink may overwrite errno. EEXIST here means the name was taken after
        // the check at the top, which is answered with false just as there.
        const int error = errno;
        unlink(partial.c_str());
        if (error == EEXIST) {
            return false;
        }
        Fail(file, std::string("cannot be created: ") + std::strerror(error));
    }
    return true;
}

// A line left cut short (by a failed append that could not be cut back, or by a crash) is
// never glued onto: the bytes then start on a line of their own.
void RegularFile::Append(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    // Opened for reading too, because pread fetches the last byte.
    Descriptor fd = Open(file, O_RDWR | O_APPEND | O_CREAT, mode);
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        Fail(file, std::string("cannot be written: ") + std::strerror(errno));
    }
    // An empty file counts as ending in a newline. A file holding "a\nb" that is given "c\n"
    // becomes "a\nb\nc\n".
    char last = '\n';
    if (info.st_size > 0 && pread(fd.get(), &last, 1, info.st_size - 1) != 1) {
        Fail(file, std::string("cannot be read: ") + std::strerror(errno));
    }
    const std::string line = last == '\n' ? std::string(bytes) : '\n' + std::string(bytes);
    try {
        WriteAll(file, fd.get(), line);
    } catch (const Error& error) {
        // Cuts the file back to its size before the append, so a failed call leaves no part of the
        // line behind.
        if (ftruncate(fd.get(), info.st_size) != 0) {
            throw Error(std::string(error.what()) +
                        ", and what reached it cannot be cut off: " + std::strerror(errno));
        }
        throw;
    }
    Close(file, fd);
}

RegularFile::Appender::Appender(std::filesystem::path file, mode_t mode)
    : file_(std::move(file)), mode_(mode) {}

RegularFile::Appender::~Appender() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// Returns the file's current size and leaves fd_ open on whatever file_ names now. Device and
// inode are compared because a file that was renamed or deleted stays open under the old
// descriptor, and appends would go on into it. In that case the file is opened, or created, anew.
off_t RegularFile::Appender::Reach() {
    struct stat info {};
    if (fd_ >= 0 && lstat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_dev == device_ && info.st_ino == inode_) {
        return info.st_size;
    }
    if (fd_ >= 0) {
        // Set to -1 at once: if Open throws, the destructor must not close this number again.
        close(std::exchange(fd_, -1));
    }
    Descriptor fd = Open(file_, O_RDWR | O_APPEND | O_CREAT, mode_);
    if (fstat(fd.get(), &info) != 0) {
        Fail(file_, std::string("cannot be written: ") + std::strerror(errno));
    }
    fd_ = fd.Release();
    device_ = info.st_dev;
    inode_ = info.st_ino;
    // No size equals -1, so the next append reads the last byte of the newly opened file instead
    // of trusting lastByte_.
    end_ = -1;
    return info.st_size;
}

// What this wrote last need not be read back; anything else at the end is.
void RegularFile::Appender::Append(std::string_view bytes) {
    const off_t size = Reach();
    char last = '\n';
    // If the last call ended at 150 and the size is still 150, lastByte_ is the final byte. If the
    // file has since grown to 170, byte 169 is read instead.
    if (size > 0 && size == end_) {
        last = lastByte_;
    } else if (size > 0 && pread(fd_, &last, 1, size - 1) != 1) {
        Fail(file_, std::string("cannot be read: ") + std::strerror(errno));
    }
    const std::string line = last == '\n' ? std::string(bytes) : '\n' + std::string(bytes);
    // Forgotten until the write succeeds, so that after a failure the next call looks at the file
    // itself.
    end_ = -1;
    try {
        WriteAll(file_, fd_, line);
    } catch (const Error& error) {
        if (ftruncate(fd_, size) != 0) {
            throw Error(std::string(error.what()) +
                        ", and what reached it cannot be cut off: " + std::strerror(errno));
        }
        throw;
    }
    end_ = size + static_cast<off_t>(line.size());
    // The line is empty only when no bytes were given and the file already ended in a newline, so
    // last still holds.
    lastByte_ = line.empty() ? last : line.back();
}
