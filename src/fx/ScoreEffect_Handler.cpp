/*
 * Hands out floating score texts in rotation. Start clones the template into the pool and parks
 * the copies, and ShowScore then passes the next one its position and streak.
 */
#include "fx/ScoreEffect_Handler.h"

#include "fx/ScoreEffect_Element.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"

#include <string>

ScoreEffect_Handler* ScoreEffect_Handler::instance = nullptr;

// We fill the pool at start-up: the texts are shown on every scored landing.
void ScoreEffect_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
    GenerateTextMeshList();
    Reset();
}

void ScoreEffect_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void ScoreEffect_Handler::GenerateTextMeshList() {
    Scene& scene = gameObject().scene();
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& copy = scene.Instantiate(*scoreText);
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

void ScoreEffect_Handler::ShowScore(glm::vec3 pos, int perfect) {
    if (scoreTextList.empty()) {
        return;
    }
    // The counter steps before use, so the order is 1, 2, 3, 4, 0. A sixth score takes over the
    // oldest text even if it is still moving.
    counter = counter + 1 > kPoolSize - 1 ? 0 : counter + 1;
    GameObject& text = *scoreTextList[static_cast<std::size_t>(counter)];
    text.GetComponent<ScoreEffect_Element>()->SetValues(pos, perfect);
}
