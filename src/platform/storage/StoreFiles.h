#pragma once

#include <filesystem>
#include <utility>
#include <vector>

// The store's file and the sidecars SQLite keeps beside it ("-wal", "-shm"), looked at
// before SQLite opens any of them.
class StoreFiles {
public:
    explicit StoreFiles(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    bool StoreExists() const;
    // Throws StorageError naming the path when the store is there but is not a regular file
    // (a link is never followed) or the game may not read and write it.
    void CheckStore() const;
    // A sidecar that is not a regular file cannot be SQLite's own: each such is moved aside
    // to "<sidecar>.corrupt-N", the store beside it kept. Returns what went where.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>>
    MoveAsideOddSidecars() const;
    // Throws StorageError naming the sidecar the game may not read and write.
    void CheckSidecars() const;
    // Moves the store and its sidecars aside together to "<file>.corrupt-N" (never deleting
    // anything); returns the store's new name.
    std::filesystem::path MoveAside() const;

private:
    std::filesystem::path Sidecar(const char* suffix) const;

    std::filesystem::path file_;
};
