#pragma once

#include "assembly/GameSession.h"

class Platform_Manager;

// The game assembled from the real content with its store in memory, stepped past start-up
// so that every manager is registered and the first level start has run.
class LevelScene {
public:
    LevelScene();

    Engine& engine() { return session_.engine(); }
    Scene& scene() { return session_.engine().scene(); }
    Platform_Manager& manager() const;

    // Lays out a level as the game flow does at a level start, in that level's theme.
    void Generate(int level);
    void Step(int frames = 1);

private:
    GameSession session_;
};
