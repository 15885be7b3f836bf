/*
 * Runs the Leaderboard component and its EncryptedPlayerPrefs store against a real engine with
 * in-memory prefs, and checks the outcome by reading PlayerPrefs back. One group of tests maps
 * scores, play counts and numbers to achievement identifiers; another pins the digest stored
 * beside each value. The last group writes an achievements file, has the board load it through the
 * desktop device, and looks at which keys and log lines come out. The table tests take their names
 * from the PrintTo overloads, so the rows of a suite must print differently.
 */
#include "services/Leaderboard.h"

#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "services/EncryptedPlayerPrefs.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr const char* kPrivateKey = "abcdefghij0123456789";

// Thirty identifiers of equal length, the number padded to two digits: 7 gives CgkI07abcdefghijkl.
// They are numbered from 1, so the identifier for number 1 sits at index 0.
std::vector<std::string> AndroidIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 30; ++i) {
        ids.push_back("CgkI" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "abcdefghijkl");
    }
    return ids;
}

// The component on its own, with the desktop device reading achievements from a temporary
// data directory; log lines are kept.
class LeaderboardTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs, so the device can be bound to it. The
    // achievements file is only named here; until a test writes it, there is none.
    LeaderboardTest() {
        DesktopDeviceOptions options;
        options.achievementsFile = dir_.Path() / "achievements.json";
        device_ = std::make_unique<DesktopDevice>(engine_, options);
        engine_.SetLogEcho(
            [this](Debug::Level, const std::string& line) { logs_.push_back(line); });
        board_ = &engine_.scene().CreateObject("Leaderboard").AddComponent<Leaderboard>();
        board_->AndroidAchievementIDs = AndroidIds();
        // With one secret key there is nothing to choose between, so the digest of a loaded
        // achievement can be compared with a fixed text.
        board_->records = EncryptedPlayerPrefs(kPrivateKey, {"k1"});
    }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the device reads it.
    void WriteAchievements(const std::string& text) {
        std::ofstream(dir_.Path() / "achievements.json") << text;
    }
    // Reports a successful sign-in and runs one frame, so checks made after this call see the
    // state at the end of that frame.
    void Load() {
        board_->SuccessAchievement(true);
        engine_.Step(0.02f);
    }

    TempDir dir_;
    // Declared before the engine and so destroyed after it: the log callback may still append here
    // while the engine shuts down.
    std::vector<std::string> logs_;
    std::unique_ptr<DesktopDevice> device_;
    Engine engine_{PrefsStore::InMemory()};
    // Borrowed from the scene, which holds the component; valid only while the engine lives.
    Leaderboard* board_ = nullptr;
};

enum class Table { Score, GamePlay, Android };

struct IdRow {
    Table table;
    int number;
    std::string id;
};

// Found by gtest when it names the row: a score of -5 becomes score_minus_5. The table's word
// keeps score 10 and play count 10 apart.
void PrintTo(const IdRow& r, std::ostream* out) {
    // Indexed by the enumerator's value, so the order must stay that of Table.
    const char* names[] = {"score", "played", "android"};
    *out << RowName(names[static_cast<int>(r.table)], r.number < 0 ? "minus" : "",
                    r.number < 0 ? -r.number : r.number);
}

class LeaderboardIds : public LeaderboardTest, public ::testing::WithParamInterface<IdRow> {};

TEST_P(LeaderboardIds, TheHighestThresholdNotAboveTheNumberNamesTheAchievement) {
    const IdRow row = GetParam();
    switch (row.table) {
    case Table::Score:
        EXPECT_EQ(Leaderboard::GetIphoneAchievementIDByScore(row.number), row.id);
        break;
    case Table::GamePlay:
        EXPECT_EQ(Leaderboard::GetIphoneAchievementIDByGamePlay(row.number), row.id);
        break;
    case Table::Android:
        EXPECT_EQ(board_->GetAndroidAchievementID(row.number), row.id);
        break;
    }
}

// Rows sit on both sides of a threshold: 19 still gives Tandril_10 and 20 gives Tandril_20. Below
// the first threshold, and for Android numbers outside 1 to 30, the answer is an empty string;
// above the last score threshold it stays Tandril_1000.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LeaderboardIds,
    ::testing::Values(
        IdRow{Table::Score, -5, ""}, IdRow{Table::Score, 9, ""},
        IdRow{Table::Score, 10, "Tandril_10"}, IdRow{Table::Score, 19, "Tandril_10"},
        IdRow{Table::Score, 20, "Tandril_20"}, IdRow{Table::Score, 40, "Tandril_40"},
        IdRow{Table::Score, 99, "Tandril_60"}, IdRow{Table::Score, 100, "Tandril_100"},
        IdRow{Table::Score, 150, "Tandril_150"}, IdRow{Table::Score, 299, "Tandril_200"},
        IdRow{Table::Score, 300, "Tandril_300"}, IdRow{Table::Score, 500, "Tandril_500"},
        IdRow{Table::Score, 999, "Tandril_750"}, IdRow{Table::Score, 1000, "Tandril_1000"},
        IdRow{Table::Score, 5000, "Tandril_1000"}, IdRow{Table::GamePlay, 9, ""},
        IdRow{Table::GamePlay, 10, "Played_10_Times"},
        IdRow{Table::GamePlay, 49, "Played_10_Times"},
        IdRow{Table::GamePlay, 50, "Played_50_Times"},
        IdRow{Table::GamePlay, 199, "Played_100_Times"},
        IdRow{Table::GamePlay, 200, "Played_200_Times"}, IdRow{Table::Android, 0, ""},
        IdRow{Table::Android, 1, "CgkI01abcdefghijkl"},
        IdRow{Table::Android, 30, "CgkI30abcdefghijkl"}, IdRow{Table::Android, 31, ""}),
    ::testing::PrintToStringParamName());

// The digest text holds the value and both keys but not the record's own key, so two records with
// equal values and the same secret key share a digest.
struct DigestRow {
    std::string key;
    int value;
    std::string secretKey;
    // printf '%s' "int_<private key>_<secret key>_<value>" | md5sum
    std::string md5;
};

// The sign is spelled out as a word: Tandril_20 with -42 is named Tandril_20_minus_42.
void PrintTo(const DigestRow& r, std::ostream* out) {
    *out << RowName(r.key, r.value < 0 ? "minus" : "", r.value < 0 ? -r.value : r.value);
}

class EncryptedPlayerPrefsDigests : public LeaderboardTest,
                                    public ::testing::WithParamInterface<DigestRow> {};

TEST_P(EncryptedPlayerPrefsDigests, TheRecordHoldsTheValueItsDigestAndTheKeyUsed) {
    const DigestRow row = GetParam();
    EncryptedPlayerPrefs records(kPrivateKey, {row.secretKey});

    records.SetInt(row.key, row.value);

    // The fallback of 99 is no row's value, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, 99), row.value);
    EXPECT_EQ(PlayerPrefs::GetString(row.key + "_encryption_check"), row.md5);
    // The record stores the position of the secret key in the list, not its text; with a single
    // key that is 0.
    EXPECT_EQ(PlayerPrefs::GetInt(row.key + "_used_key", 99), 0);
}

// Besides an ordinary 1, the rows cover zero, a negative number, and the largest 32-bit int with
// non-ASCII text in both the record's key and the secret key.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EncryptedPlayerPrefsDigests,
    ::testing::Values(DigestRow{"Tandril_10", 1, "k1", "60cfec9df9674f3829dd4adb75ebdfa6"},
                      DigestRow{"Played_10_Times", 0, "k1", "9f05bcf984d07c9d20527cee03cf9457"},
                      DigestRow{"Tandril_20", -42, "k1", "2a2f160d3db53825d6b7939989e5e148"},
                      DigestRow{"Größe", 2147483647, "schlüssel",
                                "ffe2eb80b66a8c84d384c6d261a32ef0"}),
    ::testing::PrintToStringParamName());

TEST_F(LeaderboardTest, TheKeyIsDrawnFromAGeneratorOfItsOwnNeverTheSharedOne) {
    EncryptedPlayerPrefs records(kPrivateKey, {"k1", "k2", "k3"});
    Random::InitState(7);
    // The first draw that follows seed 7. After seeding again, the same draw must still be the
    // next one once all the writes are done.
    const std::uint32_t expected = [] {
        Random::InitState(7);
        return Random::NextBits();
    }();
    Random::InitState(7);
    std::set<int> used;
    std::set<std::string> digests;
    // If the three keys are equally likely, forty writes leave one of them unused less than once
    // in a million runs. The value stays 1 throughout, so only the choice of key can change the
    // digest.
    for (int i = 0; i < 40; ++i) {
        records.SetInt("Tandril_10", 1);
        used.insert(PlayerPrefs::GetInt("Tandril_10_used_key", -1));
        digests.insert(PlayerPrefs::GetString("Tandril_10_encryption_check"));
    }

    EXPECT_EQ(Random::NextBits(), expected) << "the shared generator moved";
    EXPECT_EQ(used, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(digests.size(), 3u) << "one digest per key";
}

// A default-constructed store has no keys and writes neither companion entry.
TEST_F(LeaderboardTest, WithTheRecordOffOnlyThePlainValueIsStored) {
    EncryptedPlayerPrefs records;

    records.SetInt("Tandril_10", 1);

    EXPECT_EQ(PlayerPrefs::GetInt("Tandril_10", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Tandril_10_encryption_check"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Tandril_10_used_key"));
}

TEST_F(LeaderboardTest, CompletedAchievementsAreKeptAndOnlyTheGamesOwnIdentifiersBecomeKeys) {
    // Stored beforehand, so that an achievement which happens to be called BestScore would show as
    // 420 turning into 1.
    PlayerPrefs::SetInt("BestScore", 420);
    WriteAchievements(R"([{"id": "Tandril_10", "completed": true},
        {"id": "Tandril_20", "completed": false},
        {"id": "CgkI07abcdefghijkl", "completed": true},
        {"id": "BestScore", "completed": true}, {"id": "Char_4", "completed": true},
        {"id": "", "completed": true}, {"id": "Tandril 10\n", "completed": true},
        {"id": "Someone_Else", "completed": true}])");

    Load();

    // The board writes 1 for a completed achievement. With the same private key and k1, that gives
    // the digest of the first known-value row.
    EXPECT_EQ(PlayerPrefs::GetInt("Tandril_10", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Tandril_10_encryption_check"),
              "60cfec9df9674f3829dd4adb75ebdfa6");
    EXPECT_EQ(PlayerPrefs::GetInt("CgkI07abcdefghijkl", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Tandril_20")) << "not completed";
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore", 0), 420) << "a game key was overwritten";
    EXPECT_FALSE(PlayerPrefs::HasKey("Char_4"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Someone_Else"));
    // Five completed entries are not among the game's identifiers: BestScore, Char_4, the empty
    // one, the one with a space and a newline, and Someone_Else. Tandril_20 is not completed and
    // adds no refusal.
    int refused = 0;
    for (const std::string& line : logs_) {
        refused += line.find("refused") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refused, 5);
}

TEST_F(LeaderboardTest, ABadAchievementsFileCountsAsNoneWithALogLine) {
    // In turn: JSON cut off in the middle, an object where a list belongs, and a number where a
    // boolean belongs.
    for (const std::string& text : {std::string(R"([{"id": "Tandril_10", "completed": tru)"),
                                    std::string(R"({"id": "Tandril_10"})"),
                                    std::string(R"([{"id": "Tandril_10", "completed": 1}])")}) {
        WriteAchievements(text);
        // Cleared each round, so the count below covers this text alone.
        logs_.clear();

        Load();

        EXPECT_FALSE(PlayerPrefs::HasKey("Tandril_10")) << text;
        // An assertion rather than an expectation, because the next lines index the first entry.
        ASSERT_EQ(logs_.size(), 1u) << text;
        EXPECT_NE(logs_[0].find("achievements.json"), std::string::npos) << logs_[0];
        // The log line names the file but must not repeat its content.
        EXPECT_EQ(logs_[0].find("Tandril"), std::string::npos) << "quoted: " << logs_[0];
    }
}

TEST_F(LeaderboardTest, NoFileMeansNoAchievementsAndNoComplaint) {
    Load();

    EXPECT_TRUE(logs_.empty());
}
} // namespace
