#include "e2e/E2eRunner.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
int LinesHolding(const std::string& text, const std::string& part) {
    int count = 0;
    for (const std::string& line : Lines(text)) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

std::vector<std::string> CorruptFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// The second game is started only once the first has played a level, so it has the store
// open; the first is killed only after the others have ended.
TEST(SavedStateTest, ASecondGameOnTheSameDataDirectoryIsRefusedAndNothingMoves) {
    const TempDir dir;
    const fs::path data = dir.Path() / "data";
    E2eRun second;
    E2eRun prefs;
    const E2eRun first = E2eRunner::RunUntilKilled(
        {"bot", "--levels", "1000000", "--data-dir", data.string()}, [&](const std::string& out) {
            if (out.empty()) {
                return false;
            }
            second = E2eRunner::Run({"bot", "--levels", "1", "--data-dir", data.string()});
            prefs = E2eRunner::Run({"prefs", "--data-dir", data.string(), "list"});
            return true;
        });
    EXPECT_EQ(first.exitCode, 128 + SIGKILL) << "the first game ended before the others ran";
    for (const E2eRun* run : {&second, &prefs}) {
        EXPECT_EQ(run->exitCode, 1) << run->out;
        EXPECT_NE(run->err.find("'" + (data / "prefs.sqlite3").string() +
                                "' is in use by another skipstone"),
                  std::string::npos)
            << run->err;
    }
    EXPECT_EQ(CorruptFiles(data), std::vector<std::string>{});
    EXPECT_EQ(E2eRunner::Run({"prefs", "--data-dir", data.string(), "list"}).exitCode, 0);
}

// As a bot run on a full disk found it: every write to the store and to the analytics events
// fails from the start, the second event's line would have been cut short.
TEST(SavedStateTest, AFullDiskIsToldOnceForEachFileAndTheGameGoesOn) {
    const TempDir dir;
    const fs::path data = dir.Path() / "data";
    // The run that makes the store takes its journal in as it ends; the next keeps one.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(E2eRunner::Run({"bot", "--levels", "10", "--data-dir", data.string()}).exitCode,
                  0);
    }
    const fs::path analytics = data / "analytics.jsonl";
    // The journal is appended to, so no write to the store fits under its size; the events
    // are padded with a line of their own to a few bytes short of it. The shared memory beside
    // the store is made again at its size when the store opens, so it must fit: ten levels
    // commit enough frames to make the journal larger.
    const std::size_t limit = fs::file_size(data / "prefs.sqlite3-wal");
    ASSERT_GE(limit, fs::file_size(data / "prefs.sqlite3-shm"));
    std::string events = ReadFile(analytics);
    const std::size_t frame = std::string("{\"pad\":\"\"}\n").size();
    ASSERT_LT(events.size() + frame + 16, limit);
    events += "{\"pad\":\"" + std::string(limit - 16 - events.size() - frame, 'x') + "\"}\n";
    std::ofstream(analytics, std::ios::binary | std::ios::trunc) << events;

    const E2eRun run = E2eRunner::RunWithFileSizeLimit(
        {"bot", "--levels", "3", "--data-dir", data.string()}, limit);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 3u) << run.out;
    EXPECT_EQ(LinesHolding(run.err, "prefs.sqlite3"), 1) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "analytics.jsonl"), 1) << run.err;
    const std::string after = ReadFile(analytics);
    EXPECT_TRUE(after == events) << "the events end in: "
                                 << after.substr(after.size() -
                                                 std::min<std::size_t>(after.size(), 120));
    for (const std::string& line : Lines(after)) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    const E2eRun listed = E2eRunner::Run({"prefs", "--data-dir", data.string(), "list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(CorruptFiles(data), std::vector<std::string>{});
}
} // namespace
