#pragma once

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

// Writes the game could not make (a full disk, an I/O error): the game goes on, each is
// logged, and the first for each file is also told on the terminal, so that a run that
// saves nothing does not pass in silence.
class FailedWriteNotice {
public:
    explicit FailedWriteNotice(std::ostream& terminal);

    // line is what the log got.
    void Tell(const std::filesystem::path& file, const std::string& line);

private:
    std::ostream& terminal_;
    std::set<std::filesystem::path> told_;
};
