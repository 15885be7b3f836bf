/*
 * Loads achievement settings from a written settings.json and a made-up environment, and checks
 * which values survive and what is logged. The key list decides whether the tamper-evident record
 * is on: if the list is unusable, the settings come back with neither keys nor private key, and
 * one log line gives the reason without showing any key. A second test covers the list of Android
 * identifiers, which is taken whole or not at all.
 */
#include "content/AchievementSettings.h"

#include "support/RowName.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {
// Shares the word "canary" with the keys in the rows, so one search of a log line finds any of
// them.
constexpr const char* kKey = "canaryPrivateKey0001";

struct KeysRow {
    const char* name;
    // The "keys" entry of the file, as JSON; empty for none.
    std::string fileKeys;
    // SKIPSTONE_ACHIEVEMENTS_KEYS; null for unset.
    const char* envKeys;
    // The keys expected after loading; empty means the record is off.
    std::vector<std::string> keys;
    // What the log line names; empty when the record is on.
    std::string named;
};

void PrintTo(const KeysRow& r, std::ostream* out) {
    *out << RowName(r.name);
}

class AchievementSettingsKeys : public ::testing::TestWithParam<KeysRow> {
protected:
    // Writes the row's settings file and loads it. With fileKeys of [] the text becomes
    // {"achievements": {"privateKey": "...", "keys": []}}, and with empty fileKeys the "keys"
    // entry is left out altogether.
    AchievementSettings Load(const KeysRow& row) {
        std::string text = std::string(R"({"achievements": {"privateKey": ")") + kKey + "\"";
        if (!row.fileKeys.empty()) {
            text += ", \"keys\": " + row.fileKeys;
        }
        // The stream is a temporary, so the text is flushed and the file closed before Load reads
        // it on the next line.
        std::ofstream(dir_.Path() / "settings.json") << text << "}}";
        return AchievementSettings::Load(
            dir_.Path(),
            [&row](const char* name) -> const char* {
                // Other variables read as unset, so the real environment of the machine can't
                // change the result.
                return std::string(name) == "SKIPSTONE_ACHIEVEMENTS_KEYS" ? row.envKeys : nullptr;
            },
            [this](const std::string& line) { logs_.push_back(line); });
    }

    TempDir dir_;
    std::vector<std::string> logs_;
};

TEST_P(AchievementSettingsKeys, AKeyListThatIsMissingEmptyOrMalformedSwitchesTheRecordOff) {
    const KeysRow row = GetParam();

    const AchievementSettings settings = Load(row);

    EXPECT_EQ(settings.keys, row.keys);
    // The private key is dropped together with the list, even though the file always holds one
    // here.
    EXPECT_EQ(settings.privateKey, row.keys.empty() ? "" : kKey);
    if (row.named.empty()) {
        // logs_[0] is evaluated only when the check fails, which is when there is a line to show.
        EXPECT_TRUE(logs_.empty()) << logs_[0];
        return;
    }
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("the tamper-evident record is off"), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(row.named), std::string::npos) << logs_[0];
    EXPECT_EQ(logs_[0].find("canary"), std::string::npos) << "a secret in: " << logs_[0];
}

// When both places hold keys, the environment's list replaces the file's and isn't merged with it.
// One bad entry rejects the whole list: "canaryA,,canaryB" leaves no keys, not two.
INSTANTIATE_TEST_SUITE_P(
    Lists, AchievementSettingsKeys,
    ::testing::Values(
        KeysRow{"from the file", R"(["canaryA", "canaryB"])", nullptr, {"canaryA", "canaryB"}, ""},
        KeysRow{"from the environment",
                R"(["canaryA"])",
                "canaryC,canaryD",
                {"canaryC", "canaryD"},
                ""},
        KeysRow{"missing", "", nullptr, {}, "\"achievements\".\"keys\" is not set"},
        KeysRow{"empty", "[]", nullptr, {}, "\"achievements\".\"keys\" in settings.json is empty"},
        KeysRow{"not a list", R"("canaryA")", nullptr, {}, "is not a list of texts"},
        KeysRow{"an empty entry", R"(["canaryA", ""])", nullptr, {}, "not a text"},
        KeysRow{"a number", R"(["canaryA", 7])", nullptr, {}, "not a text"},
        KeysRow{"an empty entry in the environment",
                "",
                "canaryA,,canaryB",
                {},
                "SKIPSTONE_ACHIEVEMENTS_KEYS holds an empty entry"}),
    ::testing::PrintToStringParamName());

TEST(AchievementSettingsTest, TheNumberedIdentifiersAreAllThirtyOrNone) {
    TempDir dir;
    std::string ids;
    for (int i = 0; i < 30; ++i) {
        // Numbers run from 100 to 129, so the identifier at index 29 ends in 129.
        ids +=
            std::string(i == 0 ? "" : ", ") + "\"CgkIabcdefghijk" + std::to_string(100 + i) + "\"";
    }
    // Each call overwrites the same settings.json, so nothing of the previous list is left. The
    // log is passed in by the caller and grows across calls until it is cleared.
    const auto load = [&dir](const std::string& list, std::vector<std::string>& logs) {
        std::ofstream(dir.Path() / "settings.json")
            << R"({"achievements": {"androidIds": [)" << list << "]}}";
        return AchievementSettings::Load(
            dir.Path(), [](const char*) -> const char* { return nullptr; },
            [&logs](const std::string& line) { logs.push_back(line); });
    };
    std::vector<std::string> logs;

    const AchievementSettings good = load(ids, logs);
    ASSERT_EQ(good.androidIds.size(), 30u);
    EXPECT_EQ(good.androidIds[29], "CgkIabcdefghijk129");
    EXPECT_EQ(logs.size(), 1u) << "only the record, which has no secrets here";

    logs.clear();
    // A 31st identifier of the right form makes the whole list fail; it isn't cut down to 30.
    EXPECT_TRUE(load(ids + ", \"CgkIabcdefghijk130\"", logs).androidIds.empty());
    EXPECT_TRUE(load("\"short\"", logs).androidIds.empty());
    // Each of the two loads logs the line about the record again and one more for its refused
    // list, 2 + 2 = 4.
    EXPECT_EQ(logs.size(), 4u);
}
} // namespace
