#pragma once

#include <cstdint>

// How quick and steady the built-in player's hand is. The defaults are the machine's own:
// it sees at once, drags as fast as a flick and aims at the centre of the tile.
struct BotReflexes {
    // How long after a change on the track the player acts on it.
    float reactionSeconds = 0.0f;
    // The fastest drag, in pixels per second.
    float dragSpeed = 4800.0f;
    // The aim misses the tile's centre by up to this much, in tile widths, drawn anew on
    // every hop from the player's own generator.
    float aimNoise = 0.0f;
    std::uint32_t seed = 1;
};
