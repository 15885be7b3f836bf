#pragma once

#include "commands/ArgList.h"
#include "platform/log/LogOutput.h"
#include "platform/sdk/DateTime.h"

#include <filesystem>
#include <optional>

class GameSession;

// The log of a headless command, Debug's sink while it lives: warnings and errors on the
// terminal, every line there with --verbose, and with --log FILE every line in FILE (started
// afresh, a pipe as well as a file), stamped with the local clock the session runs by. The
// trace's log records are the same whatever it does.
class CommandLog {
public:
    struct Options {
        std::optional<std::filesystem::path> file;
        bool verbose = false;
    };

    // Takes --log FILE and --verbose from the words.
    static Options Take(ArgList& args);

    // Throws RegularFile::Error naming the file when it cannot be written. Until Follow, lines
    // are stamped start.
    CommandLog(const Options& options, const DateTime& start);
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    // Stamps from the session's local clock from here on; it must outlive the lines it stamps.
    void Follow(GameSession& session) { session_ = &session; }
    // A sink into this log, for lines that are none of the game's (a library's).
    Debug::Sink Sink() { return output_.Sink(); }
    bool verbose() const { return output_.verbose(); }

private:
    std::string Stamp() const;

    LogOutput output_;
    DateTime start_;
    GameSession* session_ = nullptr;
    Debug::ScopedSink sink_;
};
