/*
 * Counts what a track is made of in one pass over its JSON. Of visits every tile of every
 * platform, and beside the published counts it tallies landing tiles and obstacles, from which it
 * works out the rate at the end. A missing field makes at() throw, so no partial result is
 * returned.
 */
#include "report/TrackMakeup.h"

#include "level/PlatformKind.h"
#include "level/TileKind.h"

#include <cmath>
#include <optional>
#include <string>

using nlohmann::ordered_json;

namespace {
double Rounded(double value) {
    return std::round(value * 10000.0) / 10000.0;
}
} // namespace

TrackMakeup TrackMakeup::Of(const ordered_json& track) {
    TrackMakeup makeup;
    makeup.totalStepCount = track.at("totalStepCount").get<int>();
    int landingTiles = 0;
    int obstacles = 0;
    for (const ordered_json& platform : track.at("platforms")) {
        const int platformKind = platform.at("kind").get<int>();
        ++makeup.platforms;
        makeup.tanks += platformKind == PlatformKind::kColorTank ? 1 : 0;
        makeup.sliding += platform.at("moving").is_null() ? 0 : 1;
        makeup.diamonds += platform.at("diamond").get<bool>() ? 1 : 0;
        for (const ordered_json& tile : platform.at("tiles")) {
            const std::optional<Tile> tileKind =
                TileKind::Tagged(tile.at("tag").get<std::string>());
            const bool hole = !tile.at("active").get<bool>();
            // An inactive tile counts as a hole alone, even when its tag says spike or cracked.
            makeup.holes += hole ? 1 : 0;
            makeup.spikes += !hole && tileKind == Tile::Spike ? 1 : 0;
            makeup.cracked += !hole && tileKind == Tile::Cracked ? 1 : 0;
            makeup.jumpPads += tile.at("pad").get<bool>() ? 1 : 0;
            // Platforms whose every tile carries stay out of both sides of the rate.
            if (!PlatformKind::EveryTileCarries(platformKind)) {
                ++landingTiles;
                obstacles += hole || (tileKind && TileKind::Of(*tileKind).obstacle) ? 1 : 0;
            }
        }
    }
    // 3 obstacles among 40 landing tiles give 0.075; without landing tiles the rate is 0, not a
    // division by zero.
    makeup.obstacleRate = landingTiles == 0 ? 0.0 : Rounded(double(obstacles) / landingTiles);
    return makeup;
}

ordered_json TrackMakeup::ToJson() const {
    return {{"platforms", platforms},       {"totalStepCount", totalStepCount},
            {"obstacleRate", obstacleRate}, {"spikes", spikes},
            {"cracked", cracked},           {"holes", holes},
            {"sliding", sliding},           {"tanks", tanks},
            {"jumpPads", jumpPads},         {"diamonds", diamonds}};
}
