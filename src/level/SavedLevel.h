#pragma once

// The level the player has reached, as every reader of "CurrentLevelNumber" must see it.
class SavedLevel {
public:
    static constexpr const char* kKey = "CurrentLevelNumber";

    // At least 1: a stored number below 1 can only come from a damaged or hand-edited store,
    // and is read as level 1 everywhere, so the track, the score factor and the labels agree.
    static int Current();
};
