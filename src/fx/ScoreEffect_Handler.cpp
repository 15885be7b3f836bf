#include "fx/ScoreEffect_Handler.h"

#include "core/Camera_Handler.h"
#include "core/Player_Handler.h"
#include "fx/ScoreEffect_Element.h"
#include "platform/engine/Engine.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILabel.h"
#include "ui/GameHUD.h"

#include <algorithm>
#include <string>

ScoreEffect_Handler* ScoreEffect_Handler::instance = nullptr;

namespace {
// The track climbs half a unit for every two it runs forward.
constexpr float kTrackRise = 0.25f;
// The ball's hop rises this high above where it stood, and lands half a unit higher.
constexpr float kHopHeight = 2.3f;
constexpr float kStepRise = 0.5f;
// What the texts keep clear of round the ball's path: the ball and the characters, whose
// drawn centre is a little above the ball's.
constexpr float kBallReach = 0.5f;
constexpr float kBallCentre = 0.3f;
// Canvas units the texts keep inside the screen's edges.
constexpr float kScreenMargin = 16.0f;
// World units between two stacked texts.
constexpr float kStackGap = 0.1f;
} // namespace

// We fill the pool at start-up: the texts are shown on every scored landing. Where nothing is
// drawn their placement has no one to show it to.
void ScoreEffect_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
    GenerateTextMeshList();
    Reset();
    SetLateUpdating(Engine::Current().drawn());
}

void ScoreEffect_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void ScoreEffect_Handler::GenerateTextMeshList() {
    Scene& scene = gameObject().scene();
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& copy = scene.Instantiate(*scoreText, &gameObject());
        copy.SetName("scoreTextList[" + std::to_string(i) + "]");
        scoreTextList.push_back(&copy);
    }
}

void ScoreEffect_Handler::Reset() {
    for (GameObject* text : scoreTextList) {
        // The texts are moved away rather than deactivated, so SetValues has only to reposition
        // them.
        text->transform().SetPosition({500.0f, 0.0f, 0.0f});
    }
}

// Where nothing is drawn a text is only its words (and the shared generator's draw for them).
void ScoreEffect_Handler::ShowScore(glm::vec3 pos, int perfect) {
    if (scoreTextList.empty()) {
        return;
    }
    counter = counter + 1 > kPoolSize - 1 ? 0 : counter + 1;
    if (!Engine::Current().drawn()) {
        Entry(counter).SetWords(perfect);
        return;
    }
    MakeRoom();
    Follow();
    ScoreEffect_Element& shown = Entry(counter);
    const int side = Side();
    shown.SetValues(pos, perfect);
    shown.scoreText->clearOf.side = side;
    Bound(shown);
    for (int back = 1; back < kPoolSize; ++back) {
        ScoreEffect_Element& older = Entry(counter - back);
        if (older.seen()) {
            older.Lift(shown.height() + kStackGap);
        }
    }
}

void ScoreEffect_Handler::LateUpdate() {
    Follow();
    for (int i = 0; i < static_cast<int>(scoreTextList.size()); ++i) {
        Bound(Entry(i));
    }
}

ScoreEffect_Element& ScoreEffect_Handler::Entry(int index) const {
    const int wrapped = (index % kPoolSize + kPoolSize) % kPoolSize;
    return *scoreTextList[static_cast<std::size_t>(wrapped)]->GetComponent<ScoreEffect_Element>();
}

// Looks back from the newest: the live ones past room for the newcomer go.
void ScoreEffect_Handler::MakeRoom() {
    int kept = 0;
    for (int back = 1; back < kPoolSize; ++back) {
        ScoreEffect_Element& older = Entry(counter - back);
        if (!older.live()) {
            continue;
        }
        if (kept < kMostShown - 1) {
            ++kept;
        } else {
            older.Retire();
        }
    }
}

// The texts ride with the ball along the track, not up and down its hops.
void ScoreEffect_Handler::Follow() {
    if (Player_Handler::instance == nullptr) {
        return;
    }
    const glm::vec3 ball = Player_Handler::instance->transform().position();
    transform().SetPosition({ball.x, kTrackRise * ball.z, ball.z});
}

// A text not yet started has not found its mesh, and is not shown.
void ScoreEffect_Handler::Bound(ScoreEffect_Element& text) const {
    if (text.scoreText == nullptr) {
        return;
    }
    TextMesh& mesh = *text.scoreText;
    mesh.screenMargin = kScreenMargin;
    if (const Player_Handler* ball = Player_Handler::instance) {
        const glm::vec3 at = ball->transform().position() + glm::vec3(0.0f, kBallCentre, 0.0f);
        const float rest = ball->yPos + kBallCentre;
        mesh.clearOf.from = {at.x, std::min(at.y, rest - kStepRise), at.z};
        mesh.clearOf.to = {at.x, std::max(at.y, rest + kHopHeight), at.z};
        mesh.clearOf.radius = kBallReach;
    }
    const UILabel* combo = GameHUD::instance != nullptr ? GameHUD::instance->comboLabel : nullptr;
    mesh.clearAbove = combo != nullptr && combo->isVisible() ? combo->worldRect() : UIRect{};
}

// A text joins the stack of those still up, so the stack stays on one side.
int ScoreEffect_Handler::Side() const {
    for (int back = 1; back < kPoolSize; ++back) {
        const ScoreEffect_Element& older = Entry(counter - back);
        if (older.seen()) {
            return older.scoreText->clearOf.side;
        }
    }
    return SideWithMoreRoom();
}

// Beside the ball on the side of the screen with more room: away from the camera's middle.
int ScoreEffect_Handler::SideWithMoreRoom() {
    const float ball = Player_Handler::instance != nullptr
                           ? Player_Handler::instance->transform().position().x
                           : 0.0f;
    const float middle = Camera_Handler::instance != nullptr
                             ? Camera_Handler::instance->transform().position().x
                             : 0.0f;
    return ball > middle ? -1 : 1;
}
