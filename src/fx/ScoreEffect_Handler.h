#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

class GameObject;

// A pool of five floating texts that show a landing's points where it happened.
class ScoreEffect_Handler : public Cloneable<ScoreEffect_Handler> {
public:
    static constexpr int kPoolSize = 5;

    static ScoreEffect_Handler* instance;

    GameObject* scoreText = nullptr;
    std::vector<GameObject*> scoreTextList;

    void Start() override;
    void OnDestroy() override;

    void GenerateTextMeshList();
    // Parks every text far off the track.
    void Reset();
    // Needs the pool; nothing happens before it is filled.
    void ShowScore(glm::vec3 pos, int perfect);

private:
    int counter = 0;
};
