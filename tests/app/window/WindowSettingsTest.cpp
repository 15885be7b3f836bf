#include "window/WindowSettings.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
class WindowSettingsTest : public ::testing::Test {
protected:
    std::string Read() const {
        std::ifstream in(WindowSettings::FileIn(dir.Path()));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) const {
        std::ofstream(WindowSettings::FileIn(dir.Path())) << text;
    }

    TempDir dir;
    std::vector<std::string> log;
    WindowSettings::Log logger = [this](const std::string& line) { log.push_back(line); };
};

TEST_F(WindowSettingsTest, NoFileMeansNoPlacement) {
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowSettingsTest, SavedPlacementComesBack) {
    WindowPlacement placement{{600, 1000}, glm::ivec2(-40, 12)};
    WindowSettings::Save(dir.Path(), placement, logger);
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), placement);
    WindowPlacement sizeOnly{{300, 500}, std::nullopt};
    WindowSettings::Save(dir.Path(), sizeOnly, logger);
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), sizeOnly);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowSettingsTest, OtherSettingsInTheFileAreKept) {
    Write(R"({"ads": {"testDevice": "abc"}, "window": {"width": 1, "height": 1}})");
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    nlohmann::json saved = nlohmann::json::parse(Read());
    EXPECT_EQ(saved["ads"]["testDevice"], "abc");
    EXPECT_EQ(saved["window"]["width"], 540);
    auto perms = fs::status(WindowSettings::FileIn(dir.Path())).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(WindowSettingsTest, BrokenFileIsNeverOverwritten) {
    Write("{\"secret\": ");
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt);
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    EXPECT_EQ(Read(), "{\"secret\": ");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("not saved"), std::string::npos);
}

TEST_F(WindowSettingsTest, UnusableWindowEntriesAreIgnored) {
    const char* cases[] = {
        R"({"window": 5})",
        R"({"window": {"width": 540}})",
        R"({"window": {"width": 0, "height": 960}})",
        R"({"window": {"width": "wide", "height": 960}})",
        R"({"window": {"width": 540, "height": 99999}})",
    };
    for (const char* text : cases) {
        Write(text);
        EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt) << text;
    }
    Write(R"({"window": {"width": 540, "height": 960, "x": 5}})");
    auto placement = WindowSettings::Load(dir.Path(), logger);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->position, std::nullopt);
}
} // namespace
