/*
 * Sets up a headless command's log from its options and stamps its lines with the session's local
 * clock, or with the start time until a session is followed.
 */
#include "commands/CommandLog.h"

#include "assembly/GameSession.h"
#include "commands/UsageError.h"

#include <iostream>

CommandLog::Options CommandLog::Take(ArgList& args) {
    Options options;
    options.file = args.TakeValue("--log");
    if (options.file && options.file->empty()) {
        throw UsageError("--log needs a file name, not an empty one");
    }
    options.verbose = args.TakeFlag("--verbose");
    return options;
}

CommandLog::CommandLog(const Options& options, const DateTime& start)
    : output_(std::cerr, options.verbose), start_(start), sink_(output_.Sink()) {
    if (options.file) {
        // The callback holds this object's address, so the log must stay where it was built.
        output_.SetFile(LogFile::Named(*options.file), [this] { return Stamp(); });
    }
}

std::string CommandLog::Stamp() const {
    return LogOutput::Stamp(session_ != nullptr ? session_->localClock().Now() : start_);
}
