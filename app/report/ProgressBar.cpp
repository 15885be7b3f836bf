#include "report/ProgressBar.h"

#include <string>
#include <unistd.h>

namespace {
constexpr int kBarWidth = 30;
} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled, int total)
    : out_(out), enabled_(enabled && total > 0), total_(total) {}

// The line is ended however the job ends, so the shell's prompt starts on its own line.
ProgressBar::~ProgressBar() {
    if (enabled_ && done_ > 0) {
        out_ << '\n' << std::flush;
    }
}

void ProgressBar::Advance(int level) {
    ++done_;
    if (!enabled_) {
        return;
    }
    const int filled = static_cast<int>(static_cast<long long>(done_) * kBarWidth / total_);
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << done_ << '/'
         << total_ << "  level " << level << "   " << std::flush;
}

bool ProgressBar::ErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}
