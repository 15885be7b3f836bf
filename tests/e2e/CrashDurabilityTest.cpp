/*
 * Kills or stops a bot in the middle of its work and checks the store it leaves behind. The bot
 * runs until its output has enough lines, then gets the signal, and the SQLite file is opened
 * directly and compared with what the bot reported or traced. After a kill, the stored level may
 * be ahead of the report but not behind it. After a stop signal the stored integers must match the
 * trace exactly.
 */
#include "e2e/E2eRunner.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Keys the bot only ever raises.
const char* const kRisingKeys[] = {"CurrentLevelNumber", "BestScore", "Diamonds"};

struct Stored {
    std::string integrity;
    std::map<std::string, long long> ints;
};

// Read with SQLite itself, as the next start of the game would find the file.
Stored ReadStore(const fs::path& file) {
    sqlite3* raw = nullptr;
    // Write access lets SQLite recover from a journal that a killed process left behind. Without
    // the create flag a missing file stays missing, and integrity then does not become ok.
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    Stored stored;
    // One callback serves both queries and tells them apart by the first column's name. That test
    // must come first, as an integrity_check row has one column and no values[1]. Returning 0 asks
    // SQLite to go on to the next row.
    auto collect = [](void* into, int, char** values, char** names) {
        auto* out = static_cast<Stored*>(into);
        if (std::string(names[0]) == "integrity_check") {
            out->integrity = values[0] ? values[0] : "";
        } else if (values[0] && values[1]) {
            out->ints[values[0]] = std::stoll(values[1]);
        }
        return 0;
    };
    sqlite3_exec(db.get(), "PRAGMA integrity_check", collect, &stored, nullptr);
    sqlite3_exec(db.get(), "SELECT key, int_value FROM prefs WHERE kind = 0", collect, &stored,
                 nullptr);
    return stored;
}

std::size_t LineCount(const std::string& out) {
    return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
}

// The level after the last one the run reported cleared: the store holds it before the
// report goes out.
long long ReportedNextLevel(const std::string& out) {
    // Stays 0 if no level was cleared. With levels 1 and 2 cleared and 3 failed it gives 3. Each
    // line must be complete, since parse throws on a cut one.
    long long next = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto level = nlohmann::json::parse(line);
        if (level["outcome"] == "cleared") {
            next = level["level"].get<long long>() + 1;
        }
    }
    return next;
}

struct KillMoment {
    const char* name;
    std::size_t linesBefore;
};
} // namespace

TEST(CrashDurability, KilledBotLeavesAnIntactStoreThatNeverLosesCommittedProgress) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    const KillMoment moments[] = {
        {"as soon as the store is there", 0},
        {"after a few levels", 3},
        {"after twenty levels", 20},
        {"after sixty levels", 60},
    };
    // Outlives the loop, as does the directory: each bot opens the store the last kill left, and
    // the values must not fall below those read then.
    std::map<std::string, long long> before;
    for (const KillMoment& moment : moments) {
        SCOPED_TRACE(moment.name);
        const E2eRun run = E2eRunner::RunUntilKilled(
            {"bot", "--levels", "1000", "--data-dir", dir.Path().string()},
            [&](const std::string& out) {
                return fs::exists(file) && LineCount(out) >= moment.linesBefore;
            });

        ASSERT_EQ(run.exitCode, 128 + 9) << run.err;
        const Stored stored = ReadStore(file);
        EXPECT_EQ(stored.integrity, "ok");
        for (const char* key : kRisingKeys) {
            const long long now = stored.ints.contains(key) ? stored.ints.at(key) : 0;
            EXPECT_GE(now, before[key]) << key;
            before[key] = now;
        }
        // A kill can cut the last line short, so the text after the last newline is dropped.
        // Without a newline, npos + 1 wraps to 0 and nothing is parsed.
        EXPECT_GE(before["CurrentLevelNumber"],
                  ReportedNextLevel(run.out.substr(0, run.out.rfind('\n') + 1)));
    }
}

// A stop signal ends the bot at the end of a frame: the program dies of the signal as it
// would have, but only once every write its trace records is saved and the trace is written
// out whole.
TEST(CrashDurability, StopSignalEndsTheBotWithEveryTracedWriteSavedAndItsTraceWhole) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        const fs::path data = dir.Path() / "data";
        const fs::path trace = dir.Path() / "trace.jsonl";
        const E2eRun run = E2eRunner::RunUntilKilled(
            {"bot", "--levels", "1000", "--data-dir", data.string(), "--trace", trace.string()},
            [](const std::string& out) { return LineCount(out) >= 2; }, signal);

        ASSERT_EQ(run.exitCode, 128 + signal) << run.err;
        const std::string text = ReadFile(trace);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "the trace was cut off";
        std::map<std::string, long long> traced;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_TRUE(nlohmann::json::accept(line)) << line;
            const auto record = nlohmann::json::parse(line);
            if (record["ev"] == "pref" && record.contains("int")) {
                // A later write replaces an earlier one, leaving the last value of each key, which
                // is what the store should hold.
                traced[record["key"].get<std::string>()] = record["int"].get<long long>();
            }
        }
        const Stored stored = ReadStore(data / "prefs.sqlite3");
        EXPECT_EQ(stored.integrity, "ok");
        // The directory is new for each signal, so the maps must be equal: an integer saved
        // without a trace record fails too. The next check may add a key to traced and so has to
        // come after this one.
        EXPECT_EQ(stored.ints, traced);
        EXPECT_GE(traced["CurrentLevelNumber"], ReportedNextLevel(run.out));
    }
}
