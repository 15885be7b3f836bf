/*
 * Prints a line only when its file's path is new to the set; a path already there inserts nothing
 * and prints nothing.
 */
#include "assembly/FailedWriteNotice.h"

FailedWriteNotice::FailedWriteNotice(std::ostream& terminal) : terminal_(terminal) {}

void FailedWriteNotice::Tell(const std::filesystem::path& file, const std::string& line) {
    if (told_.insert(file).second) {
        terminal_ << "skipstone: warning: " << line
                  << " (the game goes on; the next failures of this file go to the log only)"
                  << std::endl;
    }
}
