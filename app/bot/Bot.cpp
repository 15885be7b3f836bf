#include "bot/Bot.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/PlatformKind.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "level/TileKind.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "services/AppRater.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
// Fingers stay this far inside the screen's edges; nearer, the bot lifts and grips again.
constexpr float kEdgeMargin = 24.0f;
// No level lasts this long: 110 hops take under a minute.
constexpr double kLevelLimit = 600.0;
constexpr double kScreenLimit = 10.0;

Player_Handler& Ball() {
    return *Player_Handler::instance;
}

PlayerParent_Handler& Steering() {
    return *PlayerParent_Handler::instance;
}

const Platform_Element* PlatformAt(int step) {
    const auto& list = Platform_Manager::instance->PlatformList;
    if (step < 0 || step >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(step)]->GetComponent<Platform_Element>();
}

const GameObject* DottedTile(const Platform_Element& platform) {
    for (const GameObject* tile : platform.childs) {
        if (tile->activeInHierarchy() && TileKind::Of(*tile) == Tile::Base &&
            tile->childCount() > 0) {
            return tile;
        }
    }
    return nullptr;
}
} // namespace

// The managers register themselves in the first frame.
Bot::Bot(Engine& engine, float frameTime, const BotReflexes& reflexes)
    : engine_(engine), frameTime_(frameTime), reflexes_(reflexes),
      reactionFrames_(static_cast<std::size_t>(std::lround(reflexes.reactionSeconds / frameTime))),
      aim_(reflexes.seed) {
    engine_.Step(frameTime_);
    if (Player_Handler::instance == nullptr || PlayerParent_Handler::instance == nullptr ||
        Platform_Manager::instance == nullptr || Game_Manager::instance == nullptr) {
        throw std::runtime_error("the scene has no ball, steering, track or game flow to play");
    }
    play_ = FindControl("PlayBtn");
    nextLevel_ = FindControl("NextLevelBtn");
    restart_ = FindControl("RestartBtn");
    continueCancel_ = FindControl("ContinueCancelBtn");
    WatchLandings();
}

// A landing is judged as a player sees it: the ball came down near the centre of a tile
// that showed its dot as the descent began, or on it during a boost.
void Bot::WatchLandings() {
    down_ = Ball().OnPlayerMoveDown().Subscribe([this] {
        const Player_Handler& ball = Ball();
        boostBeforeLanding_ = ball.isBoost;
        dottedBeforeLanding_.clear();
        for (int step = ball.currentStep; step <= ball.currentStep + 2; ++step) {
            if (const Platform_Element* platform = PlatformAt(step)) {
                if (const GameObject* tile = DottedTile(*platform)) {
                    dottedBeforeLanding_.push_back(tile);
                }
            }
        }
        landingPending_ = true;
        descending_ = true;
    });
    reset_ = Ball().OnPlayerReset().Subscribe([this] { descending_ = false; });
    up_ = Ball().OnPlayerMoveUp().Subscribe([this] {
        descending_ = false;
        const Player_Handler& ball = Ball();
        if (!std::exchange(landingPending_, false) || !ball.m_hit) {
            return;
        }
        const GameObject& tile = ball.m_hit->collider->gameObject();
        if (TileKind::Of(tile) == Tile::Jumper) {
            ++current_.jumps;
            return;
        }
        bool dotted = std::find(dottedBeforeLanding_.begin(), dottedBeforeLanding_.end(), &tile) !=
                      dottedBeforeLanding_.end();
        float d = std::abs(ball.m_hit->point.x - tile.transform().position().x);
        if (TileKind::Of(tile) == Tile::Base && dotted && (d < 0.2f || boostBeforeLanding_)) {
            ++current_.perfects;
        }
        if (!boostBeforeLanding_ && ball.isBoost) {
            ++current_.boosts;
        }
    });
}

BotLevel Bot::PlayLevel() {
    current_ = {};
    landingPending_ = false;
    descending_ = false;
    current_.level = SavedLevel::Current();
    WaitUntil("the level to be laid out", kScreenLimit, &Bot::Ready);
    DeclineRating();
    double start = engine_.clock().time();
    PressControl(*play_);
    WaitUntil("play to start", kScreenLimit, &Bot::Playing);
    while (!Ended()) {
        if (engine_.clock().time() - start > kLevelLimit) {
            throw std::runtime_error("level " + std::to_string(current_.level) +
                                     " did not end within " + std::to_string(kLevelLimit) + " s");
        }
        Frame();
    }
    current_.gameSeconds = engine_.clock().time() - start;
    LiftFinger();
    BotLevel result = current_;
    if (result.cleared) {
        WaitUntil("the clear screen", kScreenLimit, &Bot::ClearShown);
        PressControl(*nextLevel_);
    } else {
        PlayerPrefs::SetInt("CurrentLevelNumber", current_.level + 1);
        PressControl(*restart_);
    }
    return result;
}

void Bot::Frame() {
    Perceive();
    Steer();
    engine_.Step(frameTime_);
    if (Ball().currentStep != 0) {
        lastStep_ = Ball().currentStep;
        lastScore_ = Ball().score;
    }
}

void Bot::WaitUntil(const char* what, double seconds, bool (Bot::*done)()) {
    double until = engine_.clock().time() + seconds;
    while (!(this->*done)()) {
        if (engine_.clock().time() > until) {
            throw std::runtime_error(std::string("the bot waited in vain for ") + what);
        }
        Frame();
    }
}

bool Bot::Ready() {
    return Steering().thisUpdate == &PlayerParent_Handler::StartInput;
}

bool Bot::Playing() {
    return Steering().thisUpdate == &PlayerParent_Handler::GetInput;
}

bool Bot::ClearShown() {
    return !Game_Manager::instance->IsInvoking("goLevelClearDelay");
}

// A loss ends in a game over, which alone sets the step back to 0; a continue offer on
// the way is declined so that the loss is the level's outcome.
bool Bot::Ended() {
    const Player_Handler& ball = Ball();
    if (ball.currentStep == 0) {
        current_.cleared = false;
        current_.step = lastStep_ - 1;
        current_.score = lastScore_;
        return true;
    }
    bool atRest =
        Steering().thisUpdate == nullptr && !engine_.tweens().IsTweening(ball.gameObject());
    if (!atRest) {
        return false;
    }
    if (ball.m_hit && TileKind::Of(ball.m_hit->collider->gameObject()) == Tile::End) {
        current_.cleared = true;
        current_.step = ball.currentStep - 1;
        current_.score = ball.score;
        return true;
    }
    if (Tappable(*continueCancel_)) {
        UIRoot::instance->Tap(*continueCancel_);
    }
    return false;
}

// The rating box comes up over the game once per install; the bot says no once it takes
// taps.
void Bot::DeclineRating() {
    const AppRater* rater = AppRater::instance();
    GameObject* box = rater != nullptr ? rater->AppReviewAndroidBoxObj : nullptr;
    GameObject* no = box != nullptr ? box->Find("NoBtn") : nullptr;
    if (no != nullptr && no->activeInHierarchy()) {
        PressControl(*no);
    }
}

// Taps the game's own control, waiting for it to come up.
void Bot::PressControl(GameObject& control) {
    double until = engine_.clock().time() + kScreenLimit;
    while (!Tappable(control)) {
        if (engine_.clock().time() > until) {
            throw std::runtime_error("cannot tap " + control.name() + ": " +
                                     *control.GetComponent<UIButton>()->WhyNotTappable());
        }
        Frame();
    }
    UIRoot::instance->Tap(control);
}

bool Bot::Tappable(const GameObject& control) const {
    return !control.GetComponent<UIButton>()->WhyNotTappable();
}

// The controls are looked up once: the screens stay in the scene, shown and hidden. A scene
// without one cannot be played by the bot.
GameObject* Bot::FindControl(const std::string& name) const {
    GameObject* found = nullptr;
    engine_.scene().ForEachObject([&](GameObject& object) {
        if (found == nullptr && object.name() == name && object.GetComponent<UIButton>()) {
            found = &object;
        }
    });
    if (found == nullptr) {
        throw std::runtime_error("the scene has no " + name + " to tap");
    }
    if (UIRoot::instance == nullptr) {
        throw std::runtime_error("the scene has a " + name + " but no UI root to tap it");
    }
    return found;
}

void Bot::Steer() {
    if (!Playing()) {
        return;
    }
    if (!fingerDown_) {
        PutFingerDown();
        return;
    }
    float offset = AimX() - Steering().transform().localPosition().x;
    float maxDrag = reflexes_.dragSpeed * frameTime_;
    float pixels = std::clamp(offset / Steering().moveFactor, -maxDrag, maxDrag);
    if (std::abs(pixels) < 0.01f) {
        return;
    }
    float width = static_cast<float>(engine_.screenWidth());
    if (fingerX_ + pixels < kEdgeMargin || fingerX_ + pixels > width - kEdgeMargin) {
        LiftFinger();
        return;
    }
    engine_.input().MoveBy(0, {pixels, 0.0f});
    fingerX_ += pixels;
}

// The platform the ball comes down on next, or the one after it where any lane will do.
// The step counts the platform descended to as soon as the descent begins.
float Bot::TargetX() {
    int next = descending_ ? Ball().currentStep - 1 : Ball().currentStep;
    for (int step = next; step < next + 3; ++step) {
        if (const GameObject* tile = AimTile(step)) {
            return std::clamp(tile->transform().position().x, -PlayerParent_Handler::kLaneEdge,
                              PlayerParent_Handler::kLaneEdge);
        }
    }
    return Steering().transform().localPosition().x;
}

// What the player sees reaches its hand only after the reaction time.
void Bot::Perceive() {
    if (reactionFrames_ == 0) {
        return;
    }
    seen_.push_back(TargetX());
    while (seen_.size() > reactionFrames_ + 1) {
        seen_.pop_front();
    }
}

// Where the hand steers to: the target as seen a reaction time ago, missed by the hop's aim.
float Bot::AimX() {
    const float seen = seen_.empty() ? TargetX() : seen_.front();
    if (reflexes_.aimNoise <= 0.0f) {
        return seen;
    }
    if (Ball().currentStep != aimStep_) {
        aimStep_ = Ball().currentStep;
        aimOffset_ = aim_.Range(-reflexes_.aimNoise, reflexes_.aimNoise);
    }
    return std::clamp(seen + aimOffset_, -PlayerParent_Handler::kLaneEdge,
                      PlayerParent_Handler::kLaneEdge);
}

// A jump pad if the platform shows one within reach, otherwise its perfect tile. An
// alignment may have slid a platform so far that some of its tiles lie beyond the lane.
const GameObject* Bot::AimTile(int step) {
    const Platform_Element* platform = PlatformAt(step);
    if (platform == nullptr || PlatformKind::EveryTileCarries(platform->type)) {
        return nullptr;
    }
    for (const GameObject* tile : platform->childs) {
        if (tile->CompareTag(TileKind::TagOf(Tile::Jumper)) && tile->activeInHierarchy() &&
            std::abs(tile->transform().position().x) <= PlayerParent_Handler::kLaneEdge) {
            return tile;
        }
    }
    return platform->childs.at(static_cast<std::size_t>(platform->perfectPos));
}

// Down on a spot of the screen where no control would take the touch.
void Bot::PutFingerDown() {
    float width = static_cast<float>(engine_.screenWidth());
    glm::vec2 at{width / 2.0f, static_cast<float>(engine_.screenHeight()) * 0.2f};
    for (float x = width / 2.0f; x > kEdgeMargin; x -= 40.0f) {
        at.x = x;
        if (UIRoot::instance == nullptr || UIRoot::instance->HitTest(at) == nullptr) {
            break;
        }
    }
    engine_.input().Down(0, at);
    fingerDown_ = true;
    fingerX_ = at.x;
}

void Bot::LiftFinger() {
    if (fingerDown_) {
        engine_.input().Up(0);
        fingerDown_ = false;
    }
}
