/*
 * Draws generated level tracks as pictures and checks the pixels against the track's own JSON,
 * then tests the command that writes the picture as a PNG. For the pixels, LaneOf turns a tile's
 * position into a lane, TileBox gives its place in the image, and PixelAt is compared with the
 * tile's colour from Bytes. The command tests run the program and also check that failures leave
 * nothing behind.
 */
#include "preview/LevelPicture.h"

#include "content/LevelTrack.h"
#include "e2e/E2eRunner.h"
#include "support/GameFontForTests.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {
using nlohmann::ordered_json;

// Scales a colour from 0..1 to 0..255 and rounds, so 0.5 becomes 127.5 and then 128. The fourth
// value, alpha, is ignored.
std::array<int, 3> Bytes(const ordered_json& rgba) {
    std::array<int, 3> bytes{};
    for (std::size_t c = 0; c < 3; ++c) {
        bytes[c] = static_cast<int>(std::lround(rgba.at(c).get<float>() * 255.0f));
    }
    return bytes;
}

std::array<int, 3> PixelAt(const Image& image, glm::vec2 at) {
    const std::uint8_t* pixel = image.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return {pixel[0], pixel[1], pixel[2]};
}

// Adds the tile's offset to the platform's x and shifts the sum so that lanes start at 0: a sum of
// -2 is lane 0 and a sum of 0 is lane 2. Rounding absorbs small float errors, which a plain cast
// would turn into the wrong lane.
int LaneOf(const ordered_json& platform, const ordered_json& tile) {
    return static_cast<int>(
               std::lround(platform["position"][0].get<float>() + tile["x"].get<float>())) +
           2;
}

class LevelPictureTiles : public ::testing::TestWithParam<int> {};

// Near its corner every tile shows its material's colour, whatever marks it carries; a hole
// shows none of the track's colours.
TEST_P(LevelPictureTiles, EveryTileHasItsColourWhereItsRowAndLaneLand) {
    const ordered_json track = GenerateLevelTrack(GetParam(), SKIPSTONE_ASSET_DIR);
    const LevelPicture picture(track, GameFontForTests());
    const Image image = picture.Draw();
    for (const ordered_json& platform : track["platforms"]) {
        const int step = platform["step"].get<int>();
        for (const ordered_json& tile : platform["tiles"]) {
            const LevelPicture::Box box = picture.TileBox(step, LaneOf(platform, tile));
            // Slightly inside the corner, clear of the edge and of the marks. A box starting at
            // (10, 20) is read at pixel (11, 21).
            const auto pixel = PixelAt(image, box.min + 1.5f);
            if (tile["active"].get<bool>()) {
                EXPECT_EQ(pixel, Bytes(tile["rgba"]))
                    << "step " << step << " tile " << tile["index"] << " " << tile["tag"];
                continue;
            }
            // Compared with every tile of the row, the hole's own entry included, since that entry
            // has a colour too.
            for (const ordered_json& other : platform["tiles"]) {
                EXPECT_NE(pixel, Bytes(other["rgba"])) << "hole at step " << step;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictureTiles, ::testing::Values(1, 7, 40, 2147483647),
                         [](const auto& row) { return RowName("level", row.param); });

TEST(LevelPicture, TheLongestTrackWrapsIntoColumnsThatFitAScreen) {
    ordered_json track = GenerateLevelTrack(36, SKIPSTONE_ASSET_DIR);
    ordered_json& platforms = track["platforms"];
    // Fills the track up to 110 platforms with copies of the last one. Each copy takes its index
    // as its step, so the steps stay consecutive.
    while (platforms.size() < 110) {
        ordered_json copy = platforms.back();
        copy["step"] = platforms.size();
        platforms.push_back(copy);
    }
    const Image image = LevelPicture(track, GameFontForTests()).Draw();

    EXPECT_LE(image.height, 720);
    EXPECT_LE(image.width, 720);
}

TEST(LevelPicture, ATrackWithoutPlatformsIsAClearError) {
    const ordered_json track = {{"level", 3}, {"platforms", ordered_json::array()}};
    EXPECT_THROW(LevelPicture(track, GameFontForTests()), std::runtime_error);
}

TEST(LevelPictureCommand, WritesAPngOfTheLevel) {
    TempDir dir;
    const auto file = dir.Path() / "level-12.png";
    const E2eRun run = E2eRunner::Run({"level", "12", "--png", file.string()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With --png the picture goes to the file and the track is not printed.
    EXPECT_TRUE(run.out.empty());
    std::ifstream in(file, std::ios::binary);
    // The first eight bytes of any PNG file are this fixed signature.
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "level-12.png.partial"));
}

TEST(LevelPictureCommand, ABadPathIsAClearErrorAndLeavesNothing) {
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {(dir.Path() / "missing" / "x.png").string(), "there is no folder"},
        {dir.Path().string(), "it is a folder"},
        {"", "it names no file"},
    };
    for (const auto& [path, message] : cases) {
        const E2eRun run = E2eRunner::Run({"level", "5", "--png", path});
        // The words are well formed but the path cannot be used, so the code is 1 and not the 2 of
        // a usage error.
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // Also shows that the missing folder was not created along the way.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(LevelPictureCommand, ABadLevelNumberIsAUsageError) {
    TempDir dir;
    const E2eRun run = E2eRunner::Run({"level", "0", "--png", (dir.Path() / "a.png").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Try 'skipstone level --help'."), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
} // namespace
