#pragma once

#include <filesystem>
#include <string>

// Held by the one game that uses a data directory: another game, in this process or any
// other, is refused until the first lets go of it, or ends however it ends.
class DirectoryLock {
public:
    // Throws StorageError with heldMessage when another holds the directory.
    DirectoryLock(const std::filesystem::path& dir, const std::string& heldMessage);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    int fd_;
};
