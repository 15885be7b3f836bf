/*
 * Runs the prefs command inside the test process against stores in temporary directories and
 * compares exit code, output, error text and what is stored afterwards. Write and Stored go
 * straight to PrefsStore, so the state before and after is not set up or read by the command under
 * test. The later tests cover a missing, linked, locked or damaged store and a data directory that
 * cannot be made.
 */
#include "commands/PrefsCommand.h"

#include "platform/storage/PrefsStore.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Entry = PrefsStore::Entry;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Both streams are string streams, so a test can tell normal output from error output.
Outcome RunPrefs(const std::vector<std::string>& args, const fs::path& dataDir) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunPrefsCommand(args, dataDir, out, err);
    return {code, out.str(), err.str()};
}

// The entries stand in key order, which the comparison with Stored relies on.
std::vector<Entry> Seed() {
    return {{"BestScore", std::int32_t{12}},
            {"LastSavedDateTime", std::string("2024-05-17 08:30")}};
}

// The type held in the variant picks the setter, so a number and the same digits as text stay
// different entries.
void Write(const fs::path& dataDir, const std::vector<Entry>& entries) {
    const auto store = PrefsStore::Open(dataDir, nullptr);
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            store->SetInt(key, *number);
        } else {
            store->SetText(key, std::get<std::string>(value));
        }
    }
}

std::vector<Entry> Stored(const fs::path& dataDir) {
    return PrefsStore::Open(dataDir, nullptr)->All();
}

// Builds the store expected after a command. Without a change it is the seed; a known key gets the
// new value in place, type included; a new key is added and sorted in. Diamonds with 25, for
// example, lands between BestScore and LastSavedDateTime.
std::vector<Entry> SeedWith(const std::optional<Entry>& change) {
    std::vector<Entry> entries = Seed();
    if (!change) {
        return entries;
    }
    for (Entry& entry : entries) {
        if (entry.key == change->key) {
            entry.value = change->value;
            return entries;
        }
    }
    entries.push_back(*change);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    // Text that the error output must hold; empty: no error output at all.
    std::string err;
    // Empty when the command must leave the store as it was, which holds for reads and for refused
    // words.
    std::optional<Entry> change;
};

const char* const kUsage = "Try 'skipstone prefs --help'.";

TEST(PrefsCommandTest, CommandsOnAStoreWithValues) {
    // Code 1 stands for a key that is not stored, code 2 for words the command does not accept.
    // The numbers reach both ends of the 32-bit range and one step beyond each. Leading zeros are
    // accepted, so 007 is stored as 7, but a plus sign, a space, a hex prefix or a fraction is
    // refused. Setting a key with the other verb changes its type.
    const std::vector<Case> cases = {
        {{"list"}, 0, "BestScore\tint\t12\nLastSavedDateTime\ttext\t2024-05-17 08:30\n", "", {}},
        {{"get", "BestScore"}, 0, "12\n", "", {}},
        {{"get", "LastSavedDateTime"}, 0, "2024-05-17 08:30\n", "", {}},
        {{"get", "Diamonds"}, 1, "", "Diamonds", {}},
        {{"set", "Diamonds", "25"}, 0, "", "", Entry{"Diamonds", std::int32_t{25}}},
        {{"set", "BestScore", "-2147483648"}, 0, "", "", Entry{"BestScore", INT32_MIN}},
        {{"set", "BestScore", "2147483647"}, 0, "", "", Entry{"BestScore", INT32_MAX}},
        {{"set", "BestScore", "007"}, 0, "", "", Entry{"BestScore", std::int32_t{7}}},
        {{"set-text", "LastSavedDateTime", "2025-01-02 10:00"},
         0,
         "",
         "",
         Entry{"LastSavedDateTime", std::string("2025-01-02 10:00")}},
        {{"set-text", "BestScore", "12"}, 0, "", "", Entry{"BestScore", std::string("12")}},
        {{"set", "LastSavedDateTime", "3"}, 0, "", "", Entry{"LastSavedDateTime", std::int32_t{3}}},
        {{"set", "BestScore", "2147483648"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "-2147483649"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "12abc"}, 2, "", kUsage, {}},
        {{"set", "BestScore", ""}, 2, "", kUsage, {}},
        {{"set", "BestScore", " 5"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "+5"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "0x10"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "1.5"}, 2, "", kUsage, {}},
        {{}, 2, "", kUsage, {}},
        {{"list", "BestScore"}, 2, "", kUsage, {}},
        {{"get"}, 2, "", kUsage, {}},
        {{"get", "BestScore", "Diamonds"}, 2, "", kUsage, {}},
        {{"set", "BestScore"}, 2, "", kUsage, {}},
        {{"set-text", "LastSavedDateTime"}, 2, "", kUsage, {}},
        {{"set", "BestScore", "1", "2"}, 2, "", kUsage, {}},
        {{"delete", "BestScore"}, 2, "", kUsage, {}},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one command's writes from reaching the next.
        const TempDir dir;
        std::string name;
        for (const std::string& arg : c.args) {
            name += "[" + arg + "]";
        }
        SCOPED_TRACE(name);
        Write(dir.Path(), Seed());

        const Outcome outcome = RunPrefs(c.args, dir.Path());

        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.out, c.out);
        // Silence needs its own check: searching for an empty text succeeds in any string and
        // would let unexpected errors pass.
        if (c.err.empty()) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
        }
        // Checked after failures too, so a refused command that still wrote something would be
        // caught.
        EXPECT_EQ(Stored(dir.Path()), SeedWith(c.change));
    }
}

TEST(PrefsCommandTest, ReadingWhereNoStoreExistsCreatesNothing) {
    const TempDir dir;
    const fs::path dataDir = dir.Path() / "fresh";

    EXPECT_EQ(RunPrefs({"list"}, dataDir).code, 0);
    EXPECT_EQ(RunPrefs({"list"}, dataDir).out, "");
    EXPECT_EQ(RunPrefs({"get", "BestScore"}, dataDir).code, 1);
    // Must come before the set below, which does create the directory.
    EXPECT_FALSE(fs::exists(dataDir));

    EXPECT_EQ(RunPrefs({"set", "BestScore", "4"}, dataDir).code, 0);
    EXPECT_EQ(RunPrefs({"get", "BestScore"}, dataDir).out, "4\n");
}

TEST(PrefsCommandTest, StoreThatIsALinkIsAnErrorForEveryVerb) {
    const TempDir dir;
    const fs::path link = dir.Path() / "prefs.sqlite3";
    // The target does not exist, so a command that followed the link would create it.
    fs::create_symlink(dir.Path() / "gone", link);
    const std::vector<std::vector<std::string>> verbs = {
        {"list"}, {"get", "BestScore"}, {"set", "BestScore", "4"}, {"set-text", "Name", "x"}};
    for (const auto& verb : verbs) {
        SCOPED_TRACE(verb.front());
        const Outcome outcome = RunPrefs(verb, dir.Path());
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.err.find("'" + link.string() + "' is a symbolic link"), std::string::npos)
            << outcome.err;
        // The link must still be a link, not replaced by a real store, and nothing may have been
        // written through it.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
    }
}

TEST(PrefsCommandTest, DataDirectoryThatCannotBeMadeFailsTheWrite) {
    const TempDir dir;
    const fs::path blocker = dir.Path() / "blocker";
    std::ofstream(blocker) << "a file";

    // A regular file stands where the parent directory should be, so the directory below it cannot
    // be created.
    const Outcome outcome = RunPrefs({"set", "BestScore", "4"}, blocker / "sub");

    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find((blocker / "sub").string()), std::string::npos) << outcome.err;
}

TEST(PrefsCommandTest, WriteThatDoesNotReachTheFileFails) {
    const TempDir dir;
    Write(dir.Path(), Seed());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // command's own write finds the database locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const Outcome outcome = RunPrefs({"set", "BestScore", "4"}, dir.Path());

    // Closing rolls the open transaction back and frees the lock before the store is read again.
    sqlite3_close(other);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("BestScore"), std::string::npos) << outcome.err;
    EXPECT_EQ(Stored(dir.Path()), Seed());
}

TEST(PrefsCommandTest, DamagedStoreIsReportedAndListedEmpty) {
    const TempDir dir;
    std::ofstream(dir.Path() / "prefs.sqlite3") << "not a database";

    const Outcome outcome = RunPrefs({"list"}, dir.Path());

    // Listing still succeeds with a damaged file: the damage shows only in the error text, which
    // names a file ending in corrupt-1.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("prefs.sqlite3.corrupt-1"), std::string::npos) << outcome.err;
}
} // namespace
