#include "ui/FirstRunHints.h"

#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kSteerDone = "HintSteerDone";
constexpr const char* kTankDone = "HintTankDone";
// The tank hint comes up three hops before the tank, about a second and a half.
constexpr int kTankLead = 3;

bool Done(const char* key) {
    return PlayerPrefs::GetInt(key, 0) != 0;
}
} // namespace

void FirstRunHints::RemapReferences(const CloneMap& map) {
    steerHint = map.Map(steerHint);
    tankHint = map.Map(tankHint);
}

void FirstRunHints::LateUpdate() {
    const Player_Handler* ball = Player_Handler::instance;
    const PlayerParent_Handler* steering = PlayerParent_Handler::instance;
    if (ball == nullptr || steering == nullptr) {
        return;
    }
    const bool steerable =
        steering->thisUpdate == &PlayerParent_Handler::GetInput && !ball->isBoost;
    const float x = steering->transform().localPosition().x;
    steered_ = steered_ || (steerable && x != steerX_);
    steerX_ = x;
    WatchSteering(*ball, steerable);
    WatchTanks(*ball, steerable);
    score_ = ball->score;
}

// Read every frame, they change only with a write to the store.
void FirstRunHints::ReadGoals() {
    const std::uint64_t writes = PlayerPrefs::Writes();
    if (goalsRead_ == writes) {
        return;
    }
    goalsRead_ = writes;
    steerDone_ = Done(kSteerDone);
    tankDone_ = Done(kTankDone);
}

// A landing that scores is one on the player's colour.
void FirstRunHints::WatchSteering(const Player_Handler& ball, bool steerable) {
    ReadGoals();
    if (steerDone_) {
        Show(steerHint, false);
        return;
    }
    const bool landed = ball.score > score_;
    if (landed && steered_) {
        PlayerPrefs::SetInt(kSteerDone, 1);
        Show(steerHint, false);
        return;
    }
    if (landed) {
        steered_ = false;
    }
    Show(steerHint, steerable && SavedLevel::Current() == 1);
}

void FirstRunHints::WatchTanks(const Player_Handler& ball, bool steerable) {
    // Looked into only in the frame it changes: a landing has just found it.
    const BoxCollider* on = ball.m_hit ? ball.m_hit->collider : nullptr;
    const bool inTank =
        on != landedOn_ && on != nullptr && on->gameObject().CompareTag("ColorChanger");
    landedOn_ = on;
    ReadGoals();
    if (tankDone_) {
        Show(tankHint, false);
        return;
    }
    if (inTank) {
        PlayerPrefs::SetInt(kTankDone, 1);
        Show(tankHint, false);
        return;
    }
    Show(tankHint, steerable && TankAhead(ball));
}

// From the platform stood on or descended to, up to kTankLead hops on; a tank's tiles carry
// its tag. The ball's step is one more than that platform's index.
bool FirstRunHints::TankAhead(const Player_Handler& ball) {
    const Platform_Manager* track = Platform_Manager::instance;
    if (track == nullptr) {
        return false;
    }
    const int at = ball.currentStep - 1;
    for (int step = at; step <= at + kTankLead; ++step) {
        if (step < 0 || step >= static_cast<int>(track->PlatformList.size())) {
            continue;
        }
        const GameObject& platform = *track->PlatformList[static_cast<std::size_t>(step)];
        for (std::size_t i = 0; i < platform.childCount(); ++i) {
            if (platform.GetChild(i)->CompareTag("ColorChanger")) {
                return true;
            }
        }
    }
    return false;
}

void FirstRunHints::Show(GameObject* hint, bool shown) {
    if (hint != nullptr && hint->activeSelf() != shown) {
        hint->SetActive(shown);
    }
}
