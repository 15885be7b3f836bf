#include "fx/ColorThemeManager.h"

#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {
nlohmann::json RealContent() {
    std::ifstream in(std::string(SKIPSTONE_ASSET_DIR) + "/content.json");
    return nlohmann::json::parse(in);
}

Color Rgba8(const nlohmann::json& c) {
    return Color::FromBytes(c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(),
                            c[2].get<std::uint8_t>(), c[3].get<std::uint8_t>());
}

TEST(ColorThemeManagerTest, TheCurrentThemeIsTheContentsThemeFromStartUp) {
    const nlohmann::json content = RealContent();
    Engine engine(PrefsStore::InMemory());
    AssembleFx(engine.scene(), ContentReader::FromText(content.dump(), "content.json"));
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(ColorThemeManager::instance, nullptr);
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;
    const nlohmann::json& first = content["themes"][0];
    EXPECT_EQ(theme.themeName, first["themeName"].get<std::string>());
    EXPECT_EQ(theme.color1, Rgba8(first["color1"]));
    EXPECT_EQ(theme.color2, Rgba8(first["color2"]));
    EXPECT_EQ(theme.TankColor, Rgba8(first["TankColor"]));
    ASSERT_EQ(theme.SplashColors.size(), first["SplashColors"].size());
    for (std::size_t i = 0; i < theme.SplashColors.size(); ++i) {
        EXPECT_EQ(theme.SplashColors[i], Rgba8(first["SplashColors"][i]));
    }
}

TEST(ColorThemeManagerTest, TheInstanceIsClearedWithTheScene) {
    {
        Engine engine(PrefsStore::InMemory());
        AssembleFx(engine.scene(), ContentReader::FromText(RealContent().dump(), "content.json"));
        engine.Step(1.0f / 60.0f);
        EXPECT_NE(ColorThemeManager::instance, nullptr);
    }
    EXPECT_EQ(ColorThemeManager::instance, nullptr);
}

struct BadTheme {
    const char* name;
    nlohmann::json themes;
    std::string path;
};

void PrintTo(const BadTheme& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ThemeContent : public ::testing::TestWithParam<BadTheme> {};

TEST_P(ThemeContent, IsRefusedNamingThePlace) {
    nlohmann::json content = RealContent();
    content["themes"] = GetParam().themes;
    Engine engine(PrefsStore::InMemory());
    try {
        AssembleFx(engine.scene(), ContentReader::FromText(content.dump(), "content.json"));
        FAIL() << "accepted " << GetParam().name;
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().path + ": expected"), std::string::npos)
            << e.what();
    }
}

const nlohmann::json kGood = {{"themeName", "T"},
                              {"color1", {1, 2, 3, 255}},
                              {"color2", {4, 5, 6, 255}},
                              {"TankColor", {7, 8, 9, 255}},
                              {"SplashColors", {{1, 1, 1, 255}}}};

nlohmann::json With(const char* key, nlohmann::json value) {
    nlohmann::json theme = kGood;
    theme[key] = std::move(value);
    return nlohmann::json::array({theme});
}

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
