#pragma once

class KeyInput;

// A player with the Left and Right keys only: each frame it holds the key that takes the ball
// toward the perfect tile of the platform it comes down on next (or the one after, where any
// lane will do), and neither once it is close. It reads the track as a player sees it.
class KeyPilot {
public:
    struct Hands {
        bool left = false;
        bool right = false;

        bool operator==(const Hands&) const = default;
    };

    // What to hold for the coming frame.
    Hands Decide();
    // Decide, and the keys that change queued as a keyboard would send them.
    void Steer(KeyInput& keys);

private:
    float lastHeight_ = 0.0f;
    Hands held_;
};
