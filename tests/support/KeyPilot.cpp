/*
 * Plays the game by looking ahead along the platform list and holding the key that brings the ball
 * over the next tile that matters. Steer calls Decide once a frame and turns the change since the
 * last frame into key events. Decide remembers the ball's height between calls, so a second call
 * in the same frame would see no descent.
 */
#include "support/KeyPilot.h"

#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/PlatformKind.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/input/KeyInput.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {
// Half of what the keys move the ball in a frame of a sixtieth.
constexpr float kClose = 0.08f;

// Null for a step before the first platform or past the last, which lets the caller look ahead
// freely.
const Platform_Element* PlatformAt(int step) {
    const auto& list = Platform_Manager::instance->PlatformList;
    if (step < 0 || step >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(step)]->GetComponent<Platform_Element>();
}

bool AnyLaneWillDo(int kind) {
    return kind == PlatformKind::kStart || kind == PlatformKind::kEnd ||
           kind == PlatformKind::kColorTank;
}
} // namespace

KeyPilot::Hands KeyPilot::Decide() {
    const Player_Handler& ball = *Player_Handler::instance;
    const float height = ball.transform().localPosition().y;
    const bool descending = height < lastHeight_;
    lastHeight_ = height;
    const float x = PlayerParent_Handler::instance->transform().localPosition().x;
    // At step 5 a falling ball looks at platforms 4 to 6, a rising one at 5 to 7.
    const int next = descending ? ball.currentStep - 1 : ball.currentStep;
    for (int step = next; step < next + 3; ++step) {
        const Platform_Element* platform = PlatformAt(step);
        if (platform == nullptr || AnyLaneWillDo(platform->type)) {
            continue;
        }
        const GameObject& tile =
            *platform->childs.at(static_cast<std::size_t>(platform->perfectPos));
        // A tile beyond the lane's edge is aimed for at the edge; otherwise the key would be held
        // for a place the ball cannot reach.
        const float target =
            std::clamp(tile.transform().position().x, -PlayerParent_Handler::kLaneEdge,
                       PlayerParent_Handler::kLaneEdge);
        return {target<x - kClose, target> x + kClose};
    }
    return {};
}

// Only changes are sent, so one pilot must stay with one KeyInput.
void KeyPilot::Steer(KeyInput& keys) {
    const Hands wanted = Decide();
    if (wanted.left != held_.left) {
        wanted.left ? keys.Down(Key::Left) : keys.Up(Key::Left);
    }
    if (wanted.right != held_.right) {
        wanted.right ? keys.Down(Key::Right) : keys.Up(Key::Right);
    }
    held_ = wanted;
}
