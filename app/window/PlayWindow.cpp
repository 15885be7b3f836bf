/*
 * Sets up what the windowed game borrows, then runs it until it ends. The command's options are
 * copied into the window's own, while the log and the trace stream stay locals of the function
 * that outlives the game. A trace that cannot be opened stops the start with an exception, but a
 * log file that cannot be opened costs only a warning.
 */
#include "window/PlayWindow.h"

#include "commands/PlayOptions.h"
#include "platform/backend/sdl/AlsaMessages.h"
#include "platform/log/LogOutput.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"
#include "window/SystemLocalTime.h"
#include "window/WindowGame.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {
void OpenLogFile(LogOutput& log, const std::filesystem::path& folder) {
    if (folder.empty()) {
        log.Write(Debug::Level::Warning, "no folder for the log: neither XDG_STATE_HOME nor HOME "
                                         "names one, so no log file is kept");
        return;
    }
    try {
        log.SetFile(LogFile::Rotating(folder / "skipstone.log"),
                    [] { return LogOutput::Stamp(SystemLocalTime()); });
    } catch (const RegularFile::Error& e) {
        log.Write(Debug::Level::Warning, std::string(e.what()) + "; no log file is kept");
    }
}

// The trace stays null here, since its stream belongs to PlayWindow; the unset clocks and network
// check make WindowGame use its defaults.
WindowGameOptions WindowGameOptionsFor(const PlayOptions& play, LogOutput& log) {
    WindowGameOptions window;
    window.assetDir = play.assetDir;
    window.soundDir = play.soundDir;
    window.dataDir = play.dataDir;
    window.windowSize = play.windowSize;
    window.fullscreen = play.fullscreen;
    window.quitAfterFrames = play.quitAfterFrames;
    window.recordFile = play.recordFile;
    window.log = log.Sink();
    return window;
}
} // namespace

int PlayWindow(const PlayOptions& options) {
    // Declared first so that it is destroyed last: the ALSA callback holds it by reference, and
    // the game's destructor can still log.
    LogOutput log(std::cerr, options.verbose);
    OpenLogFile(log, options.logDir);
    log.Write(Debug::Level::Info, "skipstone " SKIPSTONE_VERSION " opens its window");
    const Debug::ScopedSink sink(log.Sink());
    std::optional<AlsaMessages> alsa;
    if (!options.verbose) {
        alsa.emplace([&log](const std::string& line) { log.Write(Debug::Level::Info, line); });
    }
    WindowGameOptions window = WindowGameOptionsFor(options, log);
    // Declared before the game, which keeps a plain pointer to it, so the stream closes only after
    // the game is gone.
    std::ofstream trace;
    if (options.traceFile) {
        trace.open(*options.traceFile, std::ios::binary | std::ios::trunc);
        if (!trace) {
            throw std::runtime_error("cannot write the trace to " +
                                     PrintableText(options.traceFile->string()));
        }
        window.trace = &trace;
    }
    WindowGame game(window);
    game.Run();
    return 0;
}
