#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

class Platform_Manager;

// The track of a level as a fresh game lays it out when that level starts: a session with a
// store in memory (the player's saved state is never touched), stepped until the game flow
// has generated the track.
nlohmann::ordered_json GenerateLevelTrack(int level, const std::filesystem::path& assetDir);

// The manager's current track: the draws behind it and every platform and tile as built.
nlohmann::ordered_json TrackJson(const Platform_Manager& manager, int level);

// One platform per line, ", " and ": " between items, whole floats without a fraction.
std::string FormatTrack(const nlohmann::ordered_json& track);
