#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A broken invariant ends the run, so the fuzzer keeps the input as a finding.
inline void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

// One directory per process for targets that read files, emptied for each input and removed
// at exit.
class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    const std::filesystem::path& Path() const { return path_; }
    void Clear() const;
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
};
