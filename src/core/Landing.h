#pragma once

#include "level/TileKind.h"
#include "platform/render/Color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

class Transform;

// What the ball does once a landing is resolved.
enum class LandingOutcome {
    // The next hop.
    Hop,
    // The jump over three platforms.
    HighJump,
    // Down into a tank and up again, then the next hop.
    Dip,
    // Nothing under the ball: it drops, then falls.
    Drop,
    // The ball falls; the run is lost a second later.
    Fall,
    // The run is lost at once; the ball stays on the tile.
    Lost,
    // The level is cleared.
    Clear,
};

// One landing as the landing rule resolved it. The ball raises it once; what the player
// sees, hears and feels of it is taken from here.
struct Landing {
    // What the ray met: none when it met nothing, or a collider no tile kind is tagged on.
    std::optional<Tile> tile;
    // The node the ray met; null when it met nothing.
    const Transform* hit = nullptr;
    // The colour of what the ray met, as its material shows it.
    Color colour = Color::White();
    // The ball's world position as the landing is raised.
    glm::vec3 ball{0.0f};
    // Sideways distance of the ball from the centre of what it met.
    float offset = 0.0f;
    // A safe tile that still carried its perfect dot.
    bool dotted = false;
    // Scored through the combo: a safe tile or the end platform.
    bool scored = false;
    bool perfect = false;
    // The combo counter as the ball came down.
    int combo = 0;
    // The points are this many times the level: the new combo, 1 for a normal landing, 5 for
    // a jump pad, 0 for a landing that scores nothing.
    int factor = 0;
    std::int64_t points = 0;
    // The run's score once the landing has scored.
    int score = 0;
    LandingOutcome outcome = LandingOutcome::Fall;
};

// The order of what one landing sets off, as the rules give it. Each reaction subscribes at
// its step; the ball takes its own steps in between, in the same raise.
enum class LandingStep {
    ClearBurst,
    Mark,
    Burst,
    ScreenSplash,
    Chime,
    Glow,
    Combo,
    Touch,
    Buzz,
    Score,
    Points,
    Launch,
    JumpSound,
    ComboOff,
    BreakSound,
};

// The order of what collecting a diamond sets off.
enum class DiamondStep {
    Sparkle,
    Sound,
};
