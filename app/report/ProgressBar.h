#pragma once

#include <ostream>

// A bar of how much of a long job is done, redrawn in place on one terminal line. Disabled,
// it writes nothing, so output that goes to a file or a pipe stays clean.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool enabled, int total);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Advance(int level);

    // Whether standard error is a terminal, where a bar belongs.
    static bool ErrorIsTerminal();

private:
    std::ostream& out_;
    bool enabled_;
    int total_;
    int done_ = 0;
};
