#include "platform/storage/DirectoryLock.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// An advisory lock on the directory itself, so that no file has to be left for it and it
// goes with the process. A file system that cannot lock at all lets the game run as it
// would without.
DirectoryLock::DirectoryLock(const std::filesystem::path& dir, const std::string& heldMessage)
    : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) {
        throw StorageError("cannot open the data directory '" + PrintableText(dir.string()) +
                           "': " + std::strerror(errno));
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(fd_);
        throw StorageError(heldMessage);
    }
}

DirectoryLock::~DirectoryLock() {
    close(fd_);
}
