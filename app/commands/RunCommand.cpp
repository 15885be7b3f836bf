/*
 * Runs the game without a window from a script and writes its trace, with optional sound,
 * recording and screenshot. ParseOptions settles the command line, then ApplyHeader adds what the
 * script's header says before the session is built from both. RunCommand opens the outputs, loads
 * the media module if an option needs it, connects the sound and lets ScriptRunner play the
 * script. Screenshot and recording are finished after the run, while the session still exists.
 * Script errors end here with exit 2; other exceptions go to the caller.
 */
#include "assembly/GameSession.h"
#include "commands/ArgList.h"
#include "commands/CommandLog.h"
#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "content/ContentReader.h"
#include "content/GameFont.h"
#include "content/Paths.h"
#include "media/LibraryMessages.h"
#include "media/MediaModule.h"
#include "media/SoundRecording.h"
#include "platform/backend/headless/RealTimePacer.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"
#include "script/Script.h"
#include "script/ScriptError.h"
#include "script/ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {
// A recording cut off mid-line ran up to the cut: not a failure of the script's own, and
// not a whole run either.
constexpr int kCutOffExit = 3;

// What the command line asks for. ApplyHeader still changes the session part afterwards, so it is
// not final until the script has been parsed.
struct RunOptions {
    SessionOptions session;
    // As given on the command line, to be checked against the script's own.
    std::optional<std::string> country;
    // Empty means standard input here, and standard output for the trace below.
    std::optional<std::string> scriptFile;
    std::optional<std::string> traceFile;
    std::optional<std::filesystem::path> audioOut;
    CommandLog::Options log;
    float frameTime = 1.0f / 60.0f;
};

// The accepted range is decided by Script::ParseFrameTime; the numbers in this message just repeat
// it and must follow it.
float ParseFrameTime(const std::string& text) {
    auto seconds = Script::ParseFrameTime(text);
    if (!seconds) {
        throw UsageError("--dt must be a number from 0.0001 to 1, not '" + text + "'");
    }
    return *seconds;
}

std::string ParseCountry(const std::string& text) {
    if (!Script::IsCountryCode(text)) {
        throw UsageError("--country must be two capital letters, not '" + text + "'");
    }
    return text;
}

DateTime ParseClock(const std::string& text) {
    auto clock = DateTime::ParseWithFraction(text);
    if (!clock) {
        throw UsageError(
            "--clock must be a real date and time written YYYY-MM-DDTHH:MM:SS[.mmm], not '" + text +
            "'");
    }
    return *clock;
}

// True for "fill", false for "none"; any other word is refused rather than read as one of them.
bool ParseAds(const std::string& text) {
    if (text != "fill" && text != "none") {
        throw UsageError("--ads must be 'fill' or 'none', not '" + text + "'");
    }
    return text == "fill";
}

RunOptions ParseOptions(const CommandContext& context) {
    ArgList args(context.args);
    RunOptions run;
    SessionOptions& session = run.session;
    session.assetDir = AssetDirectory(context.argv0);
    run.scriptFile = args.TakeValue("--script");
    run.traceFile = args.TakeValue("--trace");
    session.dataDir = args.TakeDirectory("--data-dir").value_or(DefaultDataDirectory());
    if (auto dt = args.TakeValue("--dt")) {
        run.frameTime = ParseFrameTime(*dt);
    }
    if (auto screen = args.TakeValue("--screen")) {
        std::tie(session.screenWidth, session.screenHeight) =
            ArgList::ParseSize(*screen, "--screen");
    }
    if (auto country = args.TakeValue("--country")) {
        // Kept twice: run.country records that the option was given, which ApplyHeader needs to
        // tell a conflict from a mere default in session.country.
        run.country = ParseCountry(*country);
        session.country = *run.country;
    }
    if (auto clock = args.TakeValue("--clock")) {
        session.localClockStart = ParseClock(*clock);
    }
    if (auto ads = args.TakeValue("--ads")) {
        session.adsFill = ParseAds(*ads);
    }
    if (auto screenshot = args.TakeValue("--screenshot")) {
        session.screenshot = *screenshot;
    }
    // Without a window only the screenshot draws.
    session.drawn = !session.screenshot.empty();
    session.offline = args.TakeFlag("--offline");
    session.audio = args.TakeFlag("--audio");
    run.audioOut = args.TakeValue("--audio-out");
    // An empty name still counts as a given option, so it is caught here rather than when the
    // recording starts.
    if (run.audioOut && run.audioOut->empty()) {
        throw UsageError("--audio-out needs a file name, not an empty one");
    }
    if (run.audioOut && session.audio) {
        throw UsageError("--audio plays the sound and --audio-out records it; choose one");
    }
    run.log = CommandLog::Take(args);
    args.ExpectEmpty();
    // Compared after all words are taken, so the order of the options does not matter. With the
    // trace on standard output there is nothing to compare.
    if (run.log.file && run.traceFile && ArgList::SameFile(*run.log.file, *run.traceFile)) {
        throw UsageError("--log and --trace must name different files");
    }
    return run;
}

// Returns the whole script as one string; nothing runs until the input has reached its end, so a
// script piped in live is not played line by line.
std::string ReadScript(const std::optional<std::string>& file) {
    if (!file) {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    // A directory reads as nothing. A pipe the user names (a FIFO, /dev/stdin) is read to its
    // end, as standard input is.
    std::error_code ec;
    if (std::filesystem::is_directory(*file, ec)) {
        throw UsageError("the script " + PrintableText(*file) + " is a directory");
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        throw UsageError("cannot read the script " + PrintableText(*file));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script's header line wins over the default; an option that says otherwise is refused.
void ApplyHeader(const Script& script, RunOptions& run) {
    // The saved state is handed over even when the script names no country, so this must stay
    // ahead of the early return.
    run.session.startPrefs = script.savedState();
    auto country = script.country();
    if (!country) {
        return;
    }
    if (run.country && *run.country != *country) {
        // Looks up the country command again just for its line number. The result is used
        // unchecked, which relies on country() being set by a command in this list.
        const auto line = std::find_if(
            script.commands().begin(), script.commands().end(), [](const ScriptCommand& c) {
                return std::holds_alternative<command::Country>(c.action);
            });
        throw ScriptError(line->line,
                          "the script's country " + *country + " is not --country " + *run.country);
    }
    run.session.country = *country;
}

// Call it only when cutLine() holds a value, as it is dereferenced here.
int ReportCut(const Script& script) {
    std::cerr << "skipstone: script line " << *script.cutLine()
              << " was cut off mid-line (the recording stopped there); the run ended before it\n";
    return kCutOffExit;
}

// Claims the file before the run starts.
std::unique_ptr<SoundRecording> StartRecording(const RunOptions& run, const MediaApi& media,
                                               const ContentReader& content, const char* argv0) {
    // A recording file that cannot be claimed is reported as a bad --audio-out. Needs media loaded
    // and run.audioOut set.
    try {
        return media.recordSound(content, SoundDirectory(argv0), *run.audioOut);
    } catch (const RegularFile::Error& e) {
        throw UsageError(std::string("--audio-out: ") + e.what());
    }
}

// Sound through the speaker, with the run held to real time so it plays as it happens,
// or rendered into the recording after every frame.
void ConnectSound(const RunOptions& run, SoundRecording* recording, const MediaApi* media,
                  const ContentReader& content, GameSession& session, ScriptRunner& runner,
                  const char* argv0) {
    // The recording comes first, and ParseOptions never lets both kinds of sound through. The hook
    // keeps the bare pointer, so the recording must outlive the run. With neither kind, no device
    // is set and frames are not paced.
    if (recording) {
        session.engine().audio().SetDevice(recording->TakeDevice());
        runner.SetAfterFrame([recording](float dt) { recording->Advance(dt); });
    } else if (run.session.audio) {
        session.engine().audio().SetDevice(media->openSoundOutput(content, SoundDirectory(argv0)));
        // The pacer lives inside the hook and keeps its state from frame to frame, hence the
        // mutable lambda.
        runner.SetAfterFrame([pacer = RealTimePacer()](float dt) mutable { pacer.Wait(dt); });
    }
}
} // namespace

int RunCommand(const CommandContext& context) {
    RunOptions run = ParseOptions(context);
    try {
        // Parsing and the header check come before the trace is opened, so a faulty script does
        // not empty an existing trace file.
        const Script script = Script::Parse(ReadScript(run.scriptFile));
        ApplyHeader(script, run);
        std::ofstream traceFile;
        if (run.traceFile) {
            traceFile.open(*run.traceFile, std::ios::binary | std::ios::trunc);
            if (!traceFile) {
                throw std::runtime_error("cannot write the trace to " + *run.traceFile);
            }
        }
        // The session keeps writing through this pointer, so traceFile is declared outside the if
        // and before the session, and outlives it.
        run.session.trace = run.traceFile ? static_cast<std::ostream*>(&traceFile) : &std::cout;
        CommandLog log(run.log, run.session.localClockStart);
        // The font is checked before the run, so a broken one never costs a whole run.
        // So is the media module, which only these options load.
        std::optional<FontAtlas> font;
        // Stays null unless a screenshot, --audio or --audio-out is asked for; the later uses
        // depend on the same three options.
        const MediaApi* media = nullptr;
        if (!run.session.screenshot.empty()) {
            font = LoadGameFont(run.session.assetDir);
        }
        std::unique_ptr<LibraryMessages> libraryMessages;
        if (font || run.session.audio || run.audioOut) {
            // Quieting must come before Load, because the sound libraries read where their
            // messages go as they load. Once loaded, their messages are routed into this command's
            // log; with --verbose neither is done.
            if (!log.verbose()) {
                MediaModule::QuietLibraries({});
            }
            media = &MediaModule::Load(context.argv0);
            if (!log.verbose()) {
                libraryMessages = media->routeLibraryMessages(log.Sink());
            }
        }
        const ContentReader content = ContentReader::Load(run.session.assetDir / "content.json");
        // Declared before the session and the runner, so it is destroyed after them and the device
        // and hook taken from it do not outlast it.
        std::unique_ptr<SoundRecording> recording;
        if (run.audioOut) {
            recording = StartRecording(run, *media, content, context.argv0);
        }
        GameSession session(run.session, content);
        // From here on log lines carry the session's clock instead of the fixed start time.
        log.Follow(session);
        ScriptRunner runner(session, run.frameTime);
        // Must precede Run, or the first frames would pass without sound or pacing.
        ConnectSound(run, recording.get(), media, content, session, runner, context.argv0);
        runner.Run(script);
        // Drawn after the script has ended, so the picture shows the state of the last frame.
        if (font) {
            media->renderScreenshot(session.engine(), *font, run.session.screenshot);
        }
        if (recording) {
            recording->Finish();
        }
        run.session.trace->flush();
        // Checked last: a cut recording still gets its screenshot, finished sound file and flushed
        // trace, and differs from a whole run by its message and exit code.
        if (script.cutLine()) {
            return ReportCut(script);
        }
    } catch (const ScriptError& e) {
        // Pushes out trace records waiting on standard output before the message appears on
        // standard error.
        std::cout.flush();
        std::cerr << "skipstone: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
