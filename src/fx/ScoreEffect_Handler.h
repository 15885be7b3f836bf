#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

class GameObject;
class ScoreEffect_Element;

// A pool of five floating texts that show a landing's points where it happened. At most two
// are up at once: a third retires the oldest early with a quick fade, and the older ones are
// lifted above the newcomer. The texts ride along the track with the ball (on this object),
// beside it and never over it or the combo label, and inside the screen.
class ScoreEffect_Handler : public Cloneable<ScoreEffect_Handler> {
public:
    static constexpr int kPoolSize = 5;
    static constexpr int kMostShown = 2;

    static ScoreEffect_Handler* instance;

    GameObject* scoreText = nullptr;
    std::vector<GameObject*> scoreTextList;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GenerateTextMeshList();
    // Parks every text far off the track.
    void Reset();
    // Needs the pool; nothing happens before it is filled.
    void ShowScore(glm::vec3 pos, int perfect);

private:
    ScoreEffect_Element& Entry(int index) const;
    // Retires the oldest live texts but the newest kMostShown - 1.
    void MakeRoom();
    void Follow();
    void Bound(ScoreEffect_Element& text) const;
    int Side() const;
    static int SideWithMoreRoom();

    int counter = 0;
};
