/*
 * Builds scenes from the real content.json and checks which colour theme the manager picks and
 * what it does with it. The JSON is turned into text, read back by a ContentReader and assembled,
 * level first and effects second; one engine step then comes before the manager's shared instance
 * is used. The stored level number decides the theme, which is copied onto the materials of the
 * track and the tank. Further tests break the themes on purpose and expect an error that names the
 * exact place.
 */
#include "fx/ColorThemeManager.h"

#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "level/Platform_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/event/Subscription.h"
#include "platform/render/Material.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace {
// Read from disk at each call, so a test can change its copy without touching another's.
nlohmann::json RealContent() {
    std::ifstream in(std::string(SKIPSTONE_ASSET_DIR) + "/content.json");
    return nlohmann::json::parse(in);
}

// The themes colour the track generator's materials, so the level comes first.
void Assemble(Engine& engine, const nlohmann::json& content) {
    const ContentReader reader = ContentReader::FromText(content.dump(), "content.json");
    AssembleLevel(engine.scene(), reader);
    AssembleFx(engine.scene(), reader);
}

// For content that the reader has accepted. The conversion to a byte does not check the range, so
// 256 would silently become 0.
Color Rgba8(const nlohmann::json& c) {
    return Color::FromBytes(c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(),
                            c[2].get<std::uint8_t>(), c[3].get<std::uint8_t>());
}

TEST(ColorThemeManagerTest, TheCurrentThemeIsTheContentsThemeFromStartUp) {
    const nlohmann::json content = RealContent();
    Engine engine(PrefsStore::InMemory());
    Assemble(engine, content);
    // The scene's start-up has to run before the manager is looked at.
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(ColorThemeManager::instance, nullptr);
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;
    const nlohmann::json& first = content["themes"][0];
    EXPECT_EQ(theme.themeName, first["themeName"].get<std::string>());
    EXPECT_EQ(theme.color1, Rgba8(first["color1"]));
    EXPECT_EQ(theme.color2, Rgba8(first["color2"]));
    EXPECT_EQ(theme.TankColor, Rgba8(first["TankColor"]));
    // Fatal on a difference, because the loop below uses one size to index both lists.
    ASSERT_EQ(theme.SplashColors.size(), first["SplashColors"].size());
    for (std::size_t i = 0; i < theme.SplashColors.size(); ++i) {
        EXPECT_EQ(theme.SplashColors[i], Rgba8(first["SplashColors"][i]));
    }
}

TEST(ColorThemeManagerTest, TheInstanceIsClearedWithTheScene) {
    {
        // The inner braces end the engine's life, and its scene's, before the last check. A
        // pointer left behind would reach into a dead scene in the next test.
        Engine engine(PrefsStore::InMemory());
        Assemble(engine, RealContent());
        engine.Step(1.0f / 60.0f);
        EXPECT_NE(ColorThemeManager::instance, nullptr);
    }
    EXPECT_EQ(ColorThemeManager::instance, nullptr);
}

// The level is 64 bits wide, so taking 1 from the smallest int does not overflow.
struct LevelTheme {
    const char* name;
    std::int64_t level;
    std::size_t index;
};

class ThemeByLevel : public ::testing::TestWithParam<LevelTheme> {};

TEST_P(ThemeByLevel, RepeatsTheThemesInOrder) {
    EXPECT_EQ(ColorThemeManager::ThemeIndex(GetParam().level, 4), GetParam().index);
}

// The index is the level less one, modulo the four themes, brought into 0 to 3. Level 5 gives 4
// and so 0; level 0 gives -1 and so 3; level -1 gives -2 and so 2. The largest int, less one,
// leaves 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, ThemeByLevel,
    ::testing::Values(LevelTheme{"first", 1, 0}, LevelTheme{"fourth", 4, 3},
                      LevelTheme{"fifth", 5, 0}, LevelTheme{"ninth", 9, 0},
                      LevelTheme{"zero", 0, 3}, LevelTheme{"minusOne", -1, 2},
                      LevelTheme{"intMax", std::numeric_limits<int>::max(), 2},
                      LevelTheme{"intMin", std::numeric_limits<int>::min(), 3}),
    [](const ::testing::TestParamInfo<LevelTheme>& row) { return std::string(row.param.name); });

// The materials the track and the tank are drawn with, as the themes colour them.
class ThemeColours : public ::testing::Test {
protected:
    // The level is stored before the scene is built and stepped, so start-up already picks that
    // level's theme.
    void Start(int level) {
        PlayerPrefs::SetInt("CurrentLevelNumber", level);
        Assemble(engine, RealContent());
        engine.Step(1.0f / 60.0f);
    }
    // Only to be called after Start; before it there is no instance to refer to.
    ColorThemeManager& themes() { return *ColorThemeManager::instance; }

    Engine engine{PrefsStore::InMemory()};
};

TEST_F(ThemeColours, StartUpColoursTilesCracksAndTankWithTheLevelsTheme) {
    Start(3);
    // Level 3 is the third theme, at index 2.
    const ThemeElement& third = themes().themes.at(2);
    EXPECT_EQ(themes().currentTheme.themeName, third.themeName);
    EXPECT_EQ(themes().Block1Mat->color(), third.color1);
    EXPECT_EQ(themes().Cracked1Mat->color(), third.color1);
    EXPECT_EQ(themes().Block2Mat->color(), third.color2);
    EXPECT_EQ(themes().Cracked2Mat->color(), third.color2);
    EXPECT_EQ(themes().TankMat->color(), third.TankColor);
    // Compares addresses: the manager must hold the very material the track generator uses, or a
    // new colour would never reach the tiles.
    EXPECT_EQ(themes().Block1Mat, Platform_Manager::instance->correctMat);
}

TEST_F(ThemeColours, ChangeThemeTakesTheNextLevelsThemeAndTellsTheListeners) {
    Start(4);
    int told = 0;
    // The counter is declared before the subscription, so it outlives the callback that refers to
    // it.
    Subscription listener = themes().OnThemeChanged().Subscribe([&] { ++told; });
    // The level has not changed, so the theme stays the same, yet the listeners are told. Together
    // with the second call that makes 2.
    themes().ChangeTheme();
    EXPECT_EQ(themes().currentTheme.themeName, themes().themes.at(3).themeName);
    PlayerPrefs::SetInt("CurrentLevelNumber", 5);
    themes().ChangeTheme();
    // Level 5 wraps round to the first theme only while the content has exactly four. A fifth
    // theme would move this to index 4.
    EXPECT_EQ(themes().currentTheme.themeName, themes().themes.at(0).themeName);
    EXPECT_EQ(themes().TankMat->color(), themes().themes.at(0).TankColor);
    EXPECT_EQ(told, 2);
}

// Checks the content alone, without an engine. The colours are compared as whole lists, so a
// difference in any channel is enough.
TEST(ThemeContentTest, HasFourThemesWithATankColourApartFromBothTileColours) {
    const nlohmann::json themes = RealContent()["themes"];
    ASSERT_GE(themes.size(), 4u);
    for (const nlohmann::json& theme : themes) {
        EXPECT_NE(theme["color1"], theme["color2"]) << theme["themeName"];
        EXPECT_NE(theme["TankColor"], theme["color1"]) << theme["themeName"];
        EXPECT_NE(theme["TankColor"], theme["color2"]) << theme["themeName"];
    }
}

// One broken themes section and the path the error must give for it.
struct BadTheme {
    const char* name;
    nlohmann::json themes;
    std::string path;
};

// The test names are made from this output, and row names such as "no theme" have spaces, which
// GoogleTest does not allow there.
void PrintTo(const BadTheme& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ThemeContent : public ::testing::TestWithParam<BadTheme> {};

TEST_P(ThemeContent, IsRefusedNamingThePlace) {
    nlohmann::json content = RealContent();
    // Only the themes are replaced; the rest of the content stays good, so the error can come from
    // nowhere else.
    content["themes"] = GetParam().themes;
    Engine engine(PrefsStore::InMemory());
    try {
        Assemble(engine, content);
        FAIL() << "accepted " << GetParam().name;
    } catch (const ContentError& e) {
        // The colon after the path makes it exact: an error at "/themes/0/SplashColors/1" does not
        // pass for one at "/themes/0/SplashColors".
        EXPECT_NE(std::string(e.what()).find(GetParam().path + ": expected"), std::string::npos)
            << e.what();
    }
}

// A whole, valid theme. Each bad row changes a single key of it, so only that key can be refused.
const nlohmann::json kGood = {{"themeName", "T"},
                              {"color1", {1, 2, 3, 255}},
                              {"color2", {4, 5, 6, 255}},
                              {"TankColor", {7, 8, 9, 255}},
                              {"SplashColors", {{1, 1, 1, 255}}}};

// The changed theme is the only one in the array, which is why the paths expected below begin with
// "/themes/0".
nlohmann::json With(const char* key, nlohmann::json value) {
    nlohmann::json theme = kGood;
    theme[key] = std::move(value);
    return nlohmann::json::array({theme});
}

// 256 is the first value a channel cannot hold. In the last row the first splash colour is good
// and the second has two channels, so the error must name index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeContent,
    ::testing::Values(
        BadTheme{"no theme", nlohmann::json::array(), "/themes"},
        BadTheme{"channel above 255", With("color1", {1, 2, 256, 255}), "/themes/0/color1"},
        BadTheme{"no splash colour", With("SplashColors", nlohmann::json::array()),
                 "/themes/0/SplashColors"},
        BadTheme{"a bad splash colour", With("SplashColors", {{1, 1, 1, 255}, {1, 1}}),
                 "/themes/0/SplashColors/1"}),
    ::testing::PrintToStringParamName());
} // namespace
