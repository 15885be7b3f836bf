#pragma once

#include <nlohmann/json.hpp>

// What a level's track is made of, counted from its JSON (as `skipstone level N` prints it).
struct TrackMakeup {
    int platforms = 0;
    int totalStepCount = 0;
    int spikes = 0;
    int cracked = 0;
    int holes = 0;
    int sliding = 0;
    int tanks = 0;
    int jumpPads = 0;
    int diamonds = 0;
    // The share of the tiles a hop may land on that end the run or give way: spikes, cracked
    // tiles and holes among the tiles of the plain, opening and sliding platforms.
    double obstacleRate = 0.0;

    static TrackMakeup Of(const nlohmann::ordered_json& track);
    nlohmann::ordered_json ToJson() const;
};
