#include "platform/storage/PlayerPrefs.h"
#include "support/ForwardingVfs.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// A disk with no room left once filled: every write SQLite makes then fails as full.
class FillingDisk : public ForwardingVfs {
public:
    void Fill() { full_ = true; }
    void Free() { full_ = false; }

private:
    int Write(sqlite3_file* real, const void* data, int size, sqlite3_int64 offset) override {
        return full_ ? SQLITE_FULL : ForwardingVfs::Write(real, data, size, offset);
    }

    bool full_ = false;
};

int LinesHolding(const std::string& text, const std::string& part) {
    int count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

int LogRecordsHolding(const TracedSession& game, const std::string& part) {
    int count = 0;
    for (const auto& record : game.Records("log")) {
        count += record["text"].get<std::string>().find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The analytics events cannot be appended either: their file is a directory. The store's
// writes of two frames fail, each frame's commit is logged once however often it is tried
// again, and the first frame after room is made saves them all.
TEST(FailedWritesTest, AFullDiskIsToldOnStderrOnceForEachFileLoggedEachTimeAndRetried) {
    const TempDir dir;
    fs::create_directory(dir.Path() / "analytics.jsonl");
    FillingDisk disk;
    SessionOptions options;
    options.dataDir = dir.Path();
    TracedSession game(options);
    disk.Fill();

    ::testing::internal::CaptureStderr();
    PlayerPrefs::SetInt("Diamonds", 30);
    game.RunFrames(1);
    PlayerPrefs::SetInt("BestScore", 12);
    game.RunFrames(120);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(LinesHolding(err, "prefs.sqlite3"), 1) << err;
    EXPECT_EQ(LinesHolding(err, "analytics.jsonl"), 1) << err;
    EXPECT_EQ(LogRecordsHolding(game, "prefs.sqlite3"), 2) << game.TraceText();
    EXPECT_GE(LogRecordsHolding(game, "analytics.jsonl"), 2) << game.TraceText();
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 30);
    EXPECT_FALSE(game.engine().prefs().AllSaved());

    disk.Free();
    game.RunFrames(1);
    EXPECT_TRUE(game.engine().prefs().AllSaved());
}
} // namespace
