/*
 * Checks the JSON description of a level's track from three sides. GenerateLevelTrack output is
 * compared with TrackJson taken from a LevelScene that has generated the same level, then its
 * field names, their order and a few values are pinned. Marks on tiles and platforms are checked
 * against the lists in the manager that laid them out. The last part covers FormatTrack, which
 * turns the JSON into text with one platform per line and must give text that parses back to the
 * same values.
 */
#include "content/LevelTrack.h"

#include "fx/ColorThemeManager.h"
#include "level/Platform_Manager.h"
#include "platform/log/Trace.h"
#include "support/LevelScene.h"
#include "support/RowName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using nlohmann::ordered_json;

// ordered_json iterates in insertion order, so comparing this list with an expected one checks the
// order of the fields as well as their names.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Which material object carries a role depends on the tanks of the levels played before;
// everything the player sees does not.
ordered_json WithoutMaterialNames(ordered_json track) {
    // The track was passed by value, so erasing here leaves the caller's copy whole. Only the name
    // goes; the tile's rgba stays and is still compared.
    for (ordered_json& platform : track["platforms"]) {
        for (ordered_json& tile : platform["tiles"]) {
            tile.erase("material");
        }
    }
    return track;
}

TEST(LevelTrackTest, IsTheTrackTheGameLaysOutWhenThatLevelStarts) {
    const ordered_json track = GenerateLevelTrack(23, SKIPSTONE_ASSET_DIR);
    LevelScene game;
    game.Generate(23);
    // Both sides lose their material names, since the two tracks may come from games with
    // different histories; everything else must match exactly.
    EXPECT_EQ(WithoutMaterialNames(track), WithoutMaterialNames(TrackJson(game.manager(), 23)));
}

TEST(LevelTrackTest, NamesEveryFieldInTheDocumentedOrder) {
    const ordered_json track = GenerateLevelTrack(6, SKIPSTONE_ASSET_DIR);
    EXPECT_EQ(Keys(track), (std::vector<std::string>{"level", "totalStepCount", "tanks", "jumpers",
                                                     "diamonds", "platforms"}));
    EXPECT_EQ(track["level"], 6);
    EXPECT_EQ(track["totalStepCount"], 46);
    const ordered_json& first = track["platforms"][0];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"step", "kind", "position", "perfectPos",
                                                     "diamond", "moving", "tiles"}));
    // The JSON library compares numbers by value across integer and floating types, so the parsed
    // 0 and 8 match even where the track stores them as floats.
    EXPECT_EQ(first["position"], ordered_json::parse("[0, -0.5, 8]"));
    // A platform that does not move still has the key, with null as its value; the key list above
    // would fail if it were left out.
    EXPECT_TRUE(first["moving"].is_null());
    const ordered_json& tile = first["tiles"][0];
    EXPECT_EQ(Keys(tile), (std::vector<std::string>{"index", "x", "tag", "active", "material",
                                                    "rgba", "dot", "pad"}));
    EXPECT_EQ(tile["x"], -2);
    EXPECT_EQ(tile["tag"], "End");
    EXPECT_EQ(tile["material"], "Block1Mat");
}

TEST(LevelTrackTest, MarksTheDotsPadsAndDiamondsThatWereBuilt) {
    LevelScene game;
    game.Generate(140);
    const Platform_Manager& manager = game.manager();
    const ordered_json track = TrackJson(manager, 140);
    // Stops here if the counts differ, because the checks below relate steps to entries in the
    // manager's lists.
    ASSERT_EQ(track["platforms"].size(), manager.PlatformList.size());
    int pads = 0;
    for (const ordered_json& platform : track["platforms"]) {
        const int step = platform["step"];
        const int kind = platform["kind"];
        // A step in DiamondList is not enough for a diamond: the platform's kind must also be 1 to
        // 7. A listed step of kind 401 is expected to report false.
        const bool flagged =
            std::count(manager.DiamondList.begin(), manager.DiamondList.end(), step) > 0;
        EXPECT_EQ(platform["diamond"], flagged && kind >= 1 && kind <= 7) << step;
        int dots = 0;
        for (const ordered_json& tile : platform["tiles"]) {
            dots += tile["dot"].get<bool>() ? 1 : 0;
            pads += tile["pad"].get<bool>() ? 1 : 0;
            EXPECT_EQ(tile["pad"], tile["tag"] == "Jumper");
        }
        // Kinds 1 to 7 and 401 carry exactly one dot across all their tiles; other kinds carry
        // none.
        const bool dotted = (kind >= 1 && kind <= 7) || kind == 401;
        EXPECT_EQ(dots, dotted ? 1 : 0) << step;
    }
    // JumperList may name steps past the end of the track, and those get no pad. With 80 platforms
    // and entries 10, 30 and 95, the expected count would be 3 - 1 = 2.
    EXPECT_EQ(pads, static_cast<int>(manager.JumperList.size()) -
                        static_cast<int>(std::count_if(
                            manager.JumperList.begin(), manager.JumperList.end(), [&](int j) {
                                return j >= static_cast<int>(manager.PlatformList.size());
                            })));
}

TEST(LevelTrackTest, TheSameLevelPrintsTheSameTextEveryRun) {
    const std::string first = FormatTrack(GenerateLevelTrack(77, SKIPSTONE_ASSET_DIR));
    EXPECT_EQ(FormatTrack(GenerateLevelTrack(77, SKIPSTONE_ASSET_DIR)), first);
    // Parsing the text must give back equal values, so formatting may change how a number is
    // written but not what it is.
    EXPECT_EQ(ordered_json::parse(first), GenerateLevelTrack(77, SKIPSTONE_ASSET_DIR));
}

struct FormatCase {
    const char* json;
    const char* text;
};

// GoogleTest finds this overload by argument type, and PrintToStringParamName makes the test's
// name from what it writes. Names within a suite must differ, so a new row needs a level number of
// its own.
void PrintTo(const FormatCase& r, std::ostream* out) {
    *out << RowName("level", static_cast<int>(nlohmann::json::parse(r.json)["level"]));
}

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, PutsOnePlatformOnEachLine) {
    EXPECT_EQ(FormatTrack(ordered_json::parse(GetParam().json)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Format,
    ::testing::Values(
        FormatCase{R"({"level":1,"tanks":[12,17],"platforms":[{"step":0,"position":[0.0,-0.5,8.0]},
                      {"step":1,"moving":null,"tiles":[{"x":-2.0,"tag":"End","rgba":[0.25,1.0]}]}]})",
                   "{\"level\": 1, \"tanks\": [12, 17],\n \"platforms\": [\n"
                   "  {\"step\": 0, \"position\": [0, -0.5, 8]},\n"
                   "  {\"step\": 1, \"moving\": null, \"tiles\": [{\"x\": -2, \"tag\": \"End\", "
                   "\"rgba\": [0.25, 1]}]}]}\n"},
        FormatCase{R"({"level":2,"jumpers":[],"platforms":[]})",
                   "{\"level\": 2, \"jumpers\": [],\n \"platforms\": []}\n"},
        FormatCase{R"({"level":3,"platforms":[{"moving":{"from":[0.0,1.5,16.0],"phase":0.3}}]})",
                   "{\"level\": 3,\n \"platforms\": [\n"
                   "  {\"moving\": {\"from\": [0, 1.5, 16], \"phase\": 0.3}}]}\n"}),
    ::testing::PrintToStringParamName());
} // namespace
