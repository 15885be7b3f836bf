#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

class GameObject;

using TweenId = std::uint64_t;

// Speed-based tweens of a node's local position or scale. A tween started from a
// completion step takes over the time left in that frame, so chained movements never
// drift with the frame rate. Stopping a node's tweens never runs their completion steps.
class TweenSystem {
public:
    TweenId MoveLocal(GameObject& node, glm::vec3 delta, float speed, Ease ease);
    TweenId ScaleTo(GameObject& node, glm::vec3 target, float speed, Ease ease);
    // Attaches the step run once when the tween reaches its end.
    void OnComplete(TweenId id, std::function<void()> step);

    void StopAll(const GameObject& node);
    bool IsTweening(const GameObject& node) const;
    std::size_t activeCount() const;

    void Advance(float dt);

private:
    enum class Property { LocalPosition, LocalScale };
    struct Tween {
        TweenId id;
        GameObject* node;
        Property property;
        glm::vec3 from;
        glm::vec3 to;
        float duration;
        double elapsed;
        Ease ease;
        std::function<void()> onComplete;
        bool alive;
        bool carried;
    };

    TweenId Start(GameObject& node, Property property, glm::vec3 from, glm::vec3 to, float speed,
                  Ease ease);
    static void Apply(const Tween& tween);
    Tween* FindTween(TweenId id);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
    bool advancing_ = false;
    double carry_ = 0.0;
};
