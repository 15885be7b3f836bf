#pragma once

#include "bot/BotReflexes.h"
#include "platform/event/Subscription.h"
#include "platform/random/RandomStream.h"

#include <deque>
#include <string>
#include <vector>

class Engine;
class GameObject;

// What the bot saw of one level.
struct BotLevel {
    int level = 0;
    bool cleared = false;
    // The step number of the platform the level ended on.
    int step = 0;
    // The run's score as the level ended, before a game over resets it.
    int score = 0;
    int perfects = 0;
    int boosts = 0;
    int jumps = 0;
    double gameSeconds = 0.0;
};

// A built-in player. It sees the track as a player would (where the dots, pads and tiles
// are) and acts only through the game's own input: it taps the game's controls and drags
// the first finger to steer. It never moves anything itself.
class Bot {
public:
    Bot(Engine& engine, float frameTime, const BotReflexes& reflexes = {});

    // Plays the level that is laid out or about to be, to its clear or its loss, then
    // moves the game on to the next level number.
    BotLevel PlayLevel();

private:
    void Frame();
    void WaitUntil(const char* what, double seconds, bool (Bot::*done)());
    bool Ready();
    bool Playing();
    bool ClearShown();
    bool Ended();
    void PressControl(GameObject& control);
    void DeclineRating();
    bool Tappable(const GameObject& control) const;
    GameObject* FindControl(const std::string& name) const;
    void Steer();
    float TargetX();
    void Perceive();
    float AimX();
    const GameObject* AimTile(int step);
    void PutFingerDown();
    void LiftFinger();
    void WatchLandings();

    Engine& engine_;
    float frameTime_;
    // The game's controls; the constructor throws when the scene lacks one.
    GameObject* play_ = nullptr;
    GameObject* nextLevel_ = nullptr;
    GameObject* restart_ = nullptr;
    GameObject* continueCancel_ = nullptr;
    BotLevel current_;
    bool fingerDown_ = false;
    float fingerX_ = 0.0f;
    int lastStep_ = 0;
    int lastScore_ = 0;
    // What the bot saw as a descent began, to judge its landing.
    std::vector<const GameObject*> dottedBeforeLanding_;
    bool boostBeforeLanding_ = false;
    bool landingPending_ = false;
    bool descending_ = false;
    Subscription down_;
    Subscription up_;
    Subscription reset_;
    BotReflexes reflexes_;
    std::size_t reactionFrames_ = 0;
    // The targets seen over the reaction time, the oldest first.
    std::deque<float> seen_;
    // The player's own draws, so the game's shared generator never moves for them.
    RandomStream aim_;
    int aimStep_ = -1;
    float aimOffset_ = 0.0f;
};
