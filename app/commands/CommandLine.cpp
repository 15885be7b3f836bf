#include "commands/CommandLine.h"

#include "commands/Commands.h"
#include "commands/UsageError.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

namespace {
constexpr const char* kUsage = R"(usage: skipstone [COMMAND] [OPTIONS]

commands:
  play      the game in a portrait window (the default)
  run       the game headless, driven by a script, writing a trace
  level     the generated track of a level as JSON
  bot       a built-in player plays levels headless, one JSON line each
  prefs     read and write the saved state

options:
  --help, -h                every command also takes --help: skipstone COMMAND --help
  --version
)";

constexpr const char* kPlayUsage = R"(usage: skipstone [play] [OPTIONS]

The game in a portrait window.

options:
  --window WxH              the window's size in pixels (else the last size used)
  --fullscreen              fill the screen
  --data-dir DIR            where the saved state lives
)";

constexpr const char* kRunUsage = R"(usage: skipstone run [OPTIONS]

The game loop headless, driven by a script, writing one JSON record per output.

options:
  --script FILE             the script (default: standard input)
  --trace FILE              the trace (default: standard output)
  --data-dir DIR            where the saved state lives
  --dt S                    frame length in seconds (default 1/60)
  --screen WxH              screen size in pixels (default 1080x1920)
  --clock YYYY-MM-DDTHH:MM:SS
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

script commands, one per line, # starts a comment:
  wait S | frames N         advance game time
  press NAME                tap the control of that name
  touch down X Y | touch move DX DY | touch hold | touch up
  finger2 down X Y | finger2 move DX DY | finger2 up
  frame-time S              the length of the following frames
  clock YYYY-MM-DDTHH:MM:SS set the local date and time
  pause on|off              the application pause notification
  dump                      write the game's state to the trace
  quit                      end the run (also at the end of the script)
  ad ready|fail-load MSG    how the next video request ends
  ad reward|close|fail-show MSG
                            how the next video show ends (without one, the video
                            card counts down and rewards; press SkipBtn to skip)
  network on|off            internet reachability
  remote KEY VALUE          the remote settings deliver a value
)";

constexpr const char* kLevelUsage = R"(usage: skipstone level N

The generated track of level N as JSON: platforms, tiles, tanks, jump pads, diamonds.
)";

constexpr const char* kBotUsage = R"(usage: skipstone bot --levels N [OPTIONS]

A built-in player plays N levels headless and prints one JSON line per level.

options:
  --levels N                how many levels to play
  --from L                  the first level (else the saved one)
  --data-dir DIR            where the saved state lives (default: kept in memory)
  --dt S                    frame length in seconds (default 1/60)
  --trace FILE              also write the trace of the whole session
)";

constexpr const char* kPrefsUsage = R"(usage: skipstone prefs list
       skipstone prefs get KEY
       skipstone prefs set KEY INT
       skipstone prefs set-text KEY TEXT

Read and write the saved state.

options:
  --data-dir DIR            where the saved state lives
)";

struct CommandEntry {
    std::string_view name;
    int (*run)(const CommandContext&);
    const char* usage;
    // A command whose words may be free text takes --help only as its first word.
    bool freeText;
};

constexpr std::array<CommandEntry, 5> kCommands = {{
    {"play", PlayCommand, kPlayUsage, false},
    {"run", RunCommand, kRunUsage, false},
    {"level", LevelCommand, kLevelUsage, false},
    {"bot", BotCommand, kBotUsage, false},
    {"prefs", PrefsCliCommand, kPrefsUsage, true},
}};

bool IsHelp(const std::string& word) {
    return word == "--help" || word == "-h";
}

bool WantsHelp(const CommandEntry& command, const std::vector<std::string>& args) {
    if (command.freeText) {
        return !args.empty() && IsHelp(args.front());
    }
    return std::any_of(args.begin(), args.end(), IsHelp);
}

const CommandEntry& FindCommand(const std::string& name) {
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [&](const CommandEntry& entry) { return entry.name == name; });
    if (it == kCommands.end()) {
        throw UsageError("unknown command: " + name, kUsage);
    }
    return *it;
}
} // namespace

const char* ProgramUsage() {
    return kUsage;
}

int RunCommandLine(const std::vector<std::string>& words, const char* argv0) {
    if (!words.empty() && IsHelp(words[0])) {
        std::cout << kUsage;
        return 0;
    }
    if (!words.empty() && words[0] == "--version") {
        std::cout << "skipstone " << SKIPSTONE_VERSION << '\n';
        return 0;
    }
    bool named = !words.empty() && words[0].rfind("--", 0) != 0;
    const CommandEntry& command = FindCommand(named ? words[0] : "play");
    CommandContext context{argv0, {words.begin() + (named ? 1 : 0), words.end()}};
    if (WantsHelp(command, context.args)) {
        std::cout << command.usage;
        return 0;
    }
    try {
        return command.run(context);
    } catch (const UsageError& e) {
        if (e.usage() != nullptr) {
            throw;
        }
        throw UsageError(e.what(), command.usage);
    }
}
