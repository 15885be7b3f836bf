/*
 * Reads and writes the saved state from the command line. PrefsCliCommand splits the words into a
 * data directory and the rest, RunPrefsCommand turns storage errors into exit codes, and RunVerb
 * picks the action by verb and word count. Reading verbs go through OpenForReading, writing verbs
 * through OpenStore and then Commit. Results go to out and complaints to err, both passed in by
 * the caller.
 */
#include "commands/PrefsCommand.h"

#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "content/Paths.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/StorageError.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace {
constexpr const char* kVerbs = "expected list, get KEY, set KEY INT or set-text KEY TEXT";

// What was wrong, in one line, and where the whole usage is.
int Usage(std::ostream& err, const std::string& what) {
    err << "prefs: " << what << "\nTry 'skipstone prefs --help'.\n";
    return 2;
}

// The whole text must be a decimal in the 32-bit range; no sign but '-', no spaces.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" parses as 12 but stops before the x, and "2147483648" is read
    // to its end but sets ec as out of range. An empty text sets ec too.
    if (ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::unique_ptr<PrefsStore> OpenStore(const std::filesystem::path& dataDir, std::ostream& err) {
    return PrefsStore::Open(dataDir, [&err](const std::string& line) { err << line << '\n'; });
}

std::unique_ptr<PrefsStore> OpenForReading(const std::filesystem::path& dataDir,
                                           std::ostream& err) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a store that is a dangling link still counts as
    // present and goes to OpenStore instead of passing for an empty one.
    if (!std::filesystem::exists(
            std::filesystem::symlink_status(PrefsStore::FileIn(dataDir), ec))) {
        return PrefsStore::InMemory();
    }
    return OpenStore(dataDir, err);
}

void PrintValue(const PrefsStore::Value& value, std::ostream& out) {
    std::visit([&out](const auto& v) { out << v; }, value);
}

// One line per key with tabs between key, type and value, such as "volume", "int", "7". Values are
// printed unescaped.
int List(const PrefsStore& store, std::ostream& out) {
    for (const auto& [key, value] : store.All()) {
        out << key << '\t' << (std::holds_alternative<std::int32_t>(value) ? "int" : "text")
            << '\t';
        PrintValue(value, out);
        out << '\n';
    }
    return 0;
}

// Tries the key as a number first, then as text. The value goes out without its type, and an
// absent key gives 1 with nothing on out.
int Get(const PrefsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    if (const auto number = store.FindInt(key)) {
        out << *number << '\n';
        return 0;
    }
    if (const auto text = store.FindText(key)) {
        out << *text << '\n';
        return 0;
    }
    err << "prefs: no key '" << key << "'\n";
    return 1;
}

// The store has already logged why a write did not reach the file.
int Commit(PrefsStore& store) {
    store.Commit();
    return store.AllSaved() ? 0 : 1;
}

int SetInt(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
           std::ostream& err) {
    // The number is checked before the store is opened, so a mistyped value leaves the data
    // directory untouched.
    const std::optional<std::int32_t> value = ParseInt(args[2]);
    if (!value) {
        return Usage(err, "'" + PrintableText(args[2]) + "' is not a 32-bit integer");
    }
    const auto store = OpenStore(dataDir, err);
    store->SetInt(args[1], *value);
    return Commit(*store);
}

int SetText(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
            std::ostream& err) {
    const auto store = OpenStore(dataDir, err);
    store->SetText(args[1], args[2]);
    return Commit(*store);
}

// Needs at least one word, which RunPrefsCommand makes sure of. A verb matches only together with
// its exact word count.
int RunVerb(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
            std::ostream& out, std::ostream& err) {
    const std::string& verb = args.front();
    if (verb == "list" && args.size() == 1) {
        return List(*OpenForReading(dataDir, err), out);
    }
    if (verb == "get" && args.size() == 2) {
        return Get(*OpenForReading(dataDir, err), args[1], out, err);
    }
    if (verb == "set" && args.size() == 3) {
        return SetInt(args, dataDir, err);
    }
    if (verb == "set-text" && args.size() == 3) {
        return SetText(args, dataDir, err);
    }
    // Reached when no form matched. A known verb with the wrong number of words gets its own form
    // back, so "get" alone answers "expected 'get KEY'"; other verbs get the full list.
    static const std::map<std::string, std::string> forms = {{"list", "list"},
                                                             {"get", "get KEY"},
                                                             {"set", "set KEY INT"},
                                                             {"set-text", "set-text KEY TEXT"}};
    const auto form = forms.find(verb);
    if (form == forms.end()) {
        return Usage(err, "unknown verb '" + PrintableText(verb) + "'; " + kVerbs);
    }
    return Usage(err, "expected '" + form->second + "'");
}
} // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, kVerbs);
    }
    try {
        return RunVerb(args, dataDir, out, err);
    } catch (const StorageError& error) {
        // Covers opening as well as writing, since both happen inside RunVerb.
        err << "prefs: " << error.what() << '\n';
        return 1;
    }
}

int PrefsCliCommand(const CommandContext& context) {
    ArgList args(context.args);
    auto dataDir = args.TakeDirectory("--data-dir");
    std::vector<std::string> rest;
    // Collects the positional words in order, so rest[0] is the verb.
    while (auto word = args.TakePositional()) {
        rest.push_back(*word);
    }
    args.ExpectEmpty();
    return RunPrefsCommand(rest, dataDir.value_or(DefaultDataDirectory()), std::cout, std::cerr);
}
