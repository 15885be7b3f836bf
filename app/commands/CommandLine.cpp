#include "commands/CommandLine.h"

#include "commands/Commands.h"
#include "commands/UsageError.h"

#include <functional>
#include <iostream>
#include <map>

namespace {
const char* kUsage = R"(usage: skipstone [COMMAND] [OPTIONS]

commands:
  play [--window WxH] [--fullscreen]
                            the game in a portrait window (default)
  run                       the game headless, driven by a script, writing a trace
  prefs list | get KEY | set KEY INT | set-text KEY TEXT
                            read and write the saved state
  level N                   the generated track of level N as JSON
  bot --levels N [--from L] [--dt S] [--trace FILE]
                            a built-in player plays N levels headless, one JSON line each
options:
  --data-dir DIR            where the saved state lives
  --help, --version
)";

using Command = std::function<int(const CommandContext&)>;

const std::map<std::string, Command>& CommandTable() {
    static const std::map<std::string, Command> table = {
        {"play", PlayCommand}, {"prefs", PrefsCliCommand}, {"level", LevelCommand},
        {"run", RunCommand},   {"bot", BotCommand},
    };
    return table;
}
} // namespace

const char* ProgramUsage() {
    return kUsage;
}

int RunCommandLine(const std::vector<std::string>& words, const char* argv0) {
    if (!words.empty() && (words[0] == "--help" || words[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (!words.empty() && words[0] == "--version") {
        std::cout << "skipstone " << SKIPSTONE_VERSION << '\n';
        return 0;
    }
    bool named = !words.empty() && words[0].rfind("--", 0) != 0;
    std::string name = named ? words[0] : "play";
    auto it = CommandTable().find(name);
    if (it == CommandTable().end()) {
        throw UsageError("unknown command: " + name);
    }
    CommandContext context{argv0, {words.begin() + (named ? 1 : 0), words.end()}};
    return it->second(context);
}
