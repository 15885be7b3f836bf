/*
 * Turns the program's words into one command run. RunCommandLine answers a leading --help or
 * --version itself, finds a row of kCommands through FindCommand, prints that row's usage when
 * WantsHelp sees a help word, and otherwise calls the row's function with the remaining words. A
 * UsageError that a command throws without a command name is given that name here on its way to
 * the caller. The usage texts are plain literals, so nothing ties them to the code that parses the
 * options.
 */
#include "commands/CommandLine.h"

#include "commands/Commands.h"
#include "commands/UsageError.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

namespace {
// Shown when the first word asks for help. A row added to kCommands needs its line here by hand.
// The literal starts right behind its opening bracket and ends with a newline, so it prints
// without a blank line first and needs no newline after it.
constexpr const char* kUsage = R"(usage: skipstone [COMMAND] [OPTIONS]

commands:
  play      the game in a portrait window (the default)
  run       the game headless, driven by a script, writing a trace
  level     the generated track of a level as JSON, or as a picture
  bot       a built-in player plays levels headless, one JSON line each
  report    how hard a range of levels is for a player with human reflexes
  prefs     read and write the saved state

options:
  --help, -h                every command also takes --help: skipstone COMMAND --help
  --version
)";

// PlayCommand.cpp parses these options. It also reads SKIPSTONE_QUIT_AFTER_FRAMES from the
// environment, which this text leaves out.
constexpr const char* kPlayUsage = R"(usage: skipstone [play] [OPTIONS]

The game in a portrait window.

options:
  --window WxH              the window's size in pixels (else the last size used)
  --fullscreen              fill the screen
  --data-dir DIR            where the saved state lives
  --record FILE             write the session down as it plays, as a script that
                            skipstone run --script FILE replays frame for frame (a
                            named pipe too)
  --trace FILE              write the game's outputs as a trace, as skipstone run does
  --verbose                 every log line on the terminal too, not only the warnings,
                            and the sound libraries' messages as they print them

The log is skipstone.log in $XDG_STATE_HOME/skipstone/ (else ~/.local/state/skipstone/),
or in the data directory when --data-dir names one; it keeps three older ones beside it.
)";

// Some values quoted here are set in RunCommand.cpp and must change with it: the 1/60 default is
// RunOptions::frameTime and exit 3 is kCutOffExit. The parser also refuses --audio together with
// --audio-out, and --log and --trace on the same file.
constexpr const char* kRunUsage = R"(usage: skipstone run [OPTIONS]

The game loop headless, driven by a script, writing one JSON record per output.

options:
  --script FILE             the script (default: standard input); a named pipe is
                            read to its end
  --trace FILE              the trace (default: standard output); a named pipe too
  --data-dir DIR            where the saved state lives
  --dt S                    frame length in seconds (default 1/60)
  --screen WxH              screen size in pixels (default 1080x1920)
  --clock YYYY-MM-DDTHH:MM:SS[.mmm]
                            the local date and time at start
  --screenshot FILE.png     render the last frame to a PNG
  --audio                   play the sound, frames paced in real time
  --audio-out FILE.wav      record the run's sound instead, rendered offline as fast as
                            the run goes: 48000 Hz stereo 16-bit, exactly as long as
                            the run's game time, the same bytes on every run
  --country CC              the device's country (default US, where consent is assumed;
                            a listed country such as DE or GB shows the consent dialog)
  --offline                 no internet
  --ads fill|none           whether video requests fill (default fill)
  --log FILE                write every log line into FILE, as the trace's log records
  --verbose                 every log line on the terminal too, not only the warnings

script commands, one per line, # starts a comment:
  wait S | frames N         advance game time
  press NAME                tap the control of that name
  touch down X Y | touch move DX DY | touch hold | touch up
  finger2 down X Y | finger2 move DX DY | finger2 up
  frame-time S              the length of the following frames
  clock YYYY-MM-DDTHH:MM:SS[.mmm]
                            set the local date and time (it runs on with game time)
  pause on|off              the application pause notification
  dump                      write the game's state to the trace
  quit                      end the run (also at the end of the script)
  ad ready|fail-load MSG    how the next video request ends
  ad reward|close|fail-show MSG
                            how the next video show ends (without one, the video
                            card counts down and rewards; press SkipBtn to skip)
  network on|off            internet reachability
  remote KEY VALUE          the remote settings deliver a value
  screen WxH                the screen's size in pixels from here on (a window resized)
  key M                     the window's M key: sound off and on
  key NAME | key NAME down|up
                            a key pressed (down and up before the next frame), or going
                            down or up, without a frame of its own: Left and Right steer,
                            Up, Down, Tab and Shift+Tab move the focus, Enter presses the
                            control in focus or the play control, Escape the settings
  finger ID down X Y | to X Y | by DX DY | up | cancel
                            a touch event as the window took it in, without a frame of
                            its own: the next frame takes in every one queued before it
header lines, before every other command:
  recording                 written by play --record: a last line without its newline
                            was cut off, and the run stops before it with exit 3
  country CC                the device's country (--country may only say the same)
  saved {"key": K, "int": N} | saved {"key": K, "text": T}
                            a key of the saved state to start from, written into a
                            data directory that holds none yet (else exit 1)
)";

// LevelCommand accepts N from 1 to 2147483647, and with --png it prints no JSON.
constexpr const char* kLevelUsage = R"(usage: skipstone level N [--png FILE]

The generated track of level N as JSON: platforms, tiles, tanks, jump pads, diamonds.

options:
  --png FILE                draw the track seen from above into a PNG instead: one row
                            per platform, the first at the bottom, with a legend
)";

constexpr const char* kBotUsage = R"(usage: skipstone bot --levels N [OPTIONS]

A built-in player plays N levels headless and prints one JSON line per level.

options:
  --levels N                how many levels to play
  --from L                  the first level (else the saved one)
  --data-dir DIR            where the saved state lives (default: kept in memory)
  --dt S                    frame length in seconds (default 1/60)
  --trace FILE              also write the trace of the whole session
  --log FILE                write every log line into FILE
  --verbose                 every log line on the terminal too, not only the warnings
)";

// The bounds are in ReportCommand.cpp, not in this text: at most 10000 levels, 1 to 100 attempts,
// a reaction of 0 to 2000 ms, a drag speed of 50 to 100000 and an aim noise of 0 to 5.
constexpr const char* kReportUsage = R"(usage: skipstone report --levels A..B --out DIR [OPTIONS]

The built-in player, slowed to human reflexes, plays every level from A to B several
times; DIR gets report.json (each level's track and the attempts) and difficulty.svg
(clear rate, attempts to the first clear and obstacles by level). The same options
give the same files.

options:
  --levels A..B             the levels (or one level N)
  --out DIR                 where the report goes (made if missing)
  --attempts N              attempts per level (default 5)
  --reaction-ms MS          how late the player reacts (default 200)
  --drag-speed PX/S         the player's fastest drag on a 1080 pixel wide screen
                            (default 1500)
  --aim-noise TILES         how far off the tile's centre the player may aim, drawn
                            anew on every hop (default 0.3)
  --seed N                  the seed of the player's aim (default 1)
)";

// The same four forms are spelled out in PrefsCommand.cpp, in kVerbs and in RunVerb, so a new verb
// has to be added there as well.
constexpr const char* kPrefsUsage = R"(usage: skipstone prefs list
       skipstone prefs get KEY
       skipstone prefs set KEY INT
       skipstone prefs set-text KEY TEXT

Read and write the saved state.

options:
  --data-dir DIR            where the saved state lives
)";

// One row of the command table. Its name and usage point at literals and are not owned, which is
// fine as long as rows are built from constants.
struct CommandEntry {
    std::string_view name;
    int (*run)(const CommandContext&);
    const char* usage;
    // A command whose words may be free text takes --help only as its first word.
    bool freeText;
};

// The size must be kept in step with the rows: one row too many does not compile, but one too few
// does, and leaves a last entry with an empty name and null pointers.
constexpr std::array<CommandEntry, 6> kCommands = {{
    {"play", PlayCommand, kPlayUsage, false},
    {"run", RunCommand, kRunUsage, false},
    {"level", LevelCommand, kLevelUsage, false},
    {"bot", BotCommand, kBotUsage, false},
    {"report", ReportCommand, kReportUsage, false},
    {"prefs", PrefsCliCommand, kPrefsUsage, true},
}};

bool IsHelp(const std::string& word) {
    return word == "--help" || word == "-h";
}

// For most commands a help word counts at any position, so "run --dt 0.01 --help" prints the usage
// and runs nothing. With freeText set, "set-text KEY --help" is passed on to the command, because
// there the word may be the text to store.
bool WantsHelp(const CommandEntry& command, const std::vector<std::string>& args) {
    if (command.freeText) {
        return !args.empty() && IsHelp(args.front());
    }
    return std::any_of(args.begin(), args.end(), IsHelp);
}

// Throws UsageError when no row has the name. The reference points into the constant table, so it
// stays valid for the whole program.
const CommandEntry& FindCommand(const std::string& name) {
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [&](const CommandEntry& entry) { return entry.name == name; });
    if (it == kCommands.end()) {
        throw UsageError("unknown command: " + name, "");
    }
    return *it;
}
} // namespace

int RunCommandLine(const std::vector<std::string>& words, const char* argv0) {
    // This has to come before the command is chosen: "--help" would otherwise count as an option
    // of play and print play's usage, and "-h", with its single dash, would be looked up as a
    // command name.
    if (!words.empty() && IsHelp(words[0])) {
        std::cout << kUsage;
        return 0;
    }
    if (!words.empty() && words[0] == "--version") {
        std::cout << "skipstone " << SKIPSTONE_VERSION << '\n';
        return 0;
    }
    // A first word starting with "--" is an option, so play is meant and no word is dropped.
    // "--window 540x960" gives play both words, while "run --dt 0.01" gives run the last two. No
    // words at all also means play.
    bool named = !words.empty() && words[0].rfind("--", 0) != 0;
    const CommandEntry& command = FindCommand(named ? words[0] : "play");
    CommandContext context{argv0, {words.begin() + (named ? 1 : 0), words.end()}};
    if (WantsHelp(command, context.args)) {
        std::cout << command.usage;
        return 0;
    }
    // FindCommand stays outside this block, so an unknown command name is not blamed on some
    // command.
    try {
        return command.run(context);
    } catch (const UsageError& e) {
        // An error that already names its command goes on unchanged.
        if (e.command()) {
            throw;
        }
        throw UsageError(e.what(), std::string(command.name));
    }
}
