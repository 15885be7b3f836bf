/*
 * Feeds arbitrary bytes to the script parser and checks two properties. Text that parses must come
 * back equal after being printed by ScriptText and parsed again. Text that is rejected must be
 * rejected at its first bad line, which CheckRejection tests by parsing the lines above it alone.
 */
#include "FuzzSupport.h"
#include "script/Script.h"
#include "script/ScriptError.h"
#include "script/ScriptText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {
std::size_t LineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Where line number `line` starts.
std::size_t LineStart(std::string_view text, int line) {
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) {
        at = text.find('\n', at) + 1;
    }
    return at;
}

void CheckRejection(std::string_view text, const ScriptError& error) {
    Require(error.line() >= 1 && static_cast<std::size_t>(error.line()) <= LineCount(text),
            "a rejection names a line of the script");
    // The named line is the first bad one: everything before it parses.
    try {
        Script::Parse(text.substr(0, LineStart(text, error.line())));
    } catch (const ScriptError&) {
        Require(false, "the lines before a rejected line parse");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Script script;
    try {
        script = Script::Parse(text);
    } catch (const ScriptError& error) {
        CheckRejection(text, error);
        return 0;
    }
    const std::string printed = ScriptText(script);
    Require(Script::Parse(printed) == script, "parse, print and parse give the same script");
    return 0;
}
