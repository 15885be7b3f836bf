#pragma once

#include <filesystem>

// A fresh directory under the system's temporary directory, removed with all it holds when
// the object goes.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
