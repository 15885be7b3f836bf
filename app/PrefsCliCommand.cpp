/*
 * Hands the command line's words and the data directory to RunPrefsCommand and returns its result.
 */
#include "ArgList.h"
#include "Commands.h"
#include "Paths.h"
#include "PrefsCommand.h"

#include <iostream>

int PrefsCliCommand(const CommandContext& context) {
    ArgList args(context.args);
    // Taken first, so the option's value is not collected among the words.
    auto dataDir = args.TakeValue("--data-dir");
    std::vector<std::string> rest;
    while (auto word = args.TakePositional()) {
        rest.push_back(*word);
    }
    args.ExpectEmpty();
    return RunPrefsCommand(rest, dataDir ? std::filesystem::path(*dataDir) : DefaultDataDirectory(),
                           std::cout, std::cerr);
}
