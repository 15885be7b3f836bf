/*
 * Runs fire-and-forget tweens from one list that Advance steps through in starting order, so of
 * two tweens on the same property the later one wins. Start turns speed into a duration, Apply
 * writes the value for the elapsed time, and a finished tween hands its leftover time to tweens
 * started by its completion step. Ended and stopped tweens are only marked dead, then erased after
 * the pass.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/event/Dispatch.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

TweenId TweenSystem::MoveLocal(GameObject& node, glm::vec3 delta, float speed, Ease ease) {
    glm::vec3 from = node.transform().localPosition();
    return Start(node, Property::LocalPosition, from, from + delta, speed, ease);
}

TweenId TweenSystem::ScaleTo(GameObject& node, glm::vec3 target, float speed, Ease ease) {
    return Start(node, Property::LocalScale, node.transform().localScale(), target, speed, ease);
}

TweenId TweenSystem::Start(GameObject& node, Property property, glm::vec3 from, glm::vec3 to,
                           float speed, Ease ease) {
    float distance = glm::length(to - from);
    // A distance of 6 at speed 3 takes 2 seconds. Without a positive speed the duration is 0, and
    // the tween jumps to its end on the next step.
    float duration = speed > 0.0f ? distance / speed : 0.0f;
    TweenId id = nextId_++;
    tweens_.push_back({id,
                       &node,
                       property,
                       from,
                       to,
                       duration,
                       advancing_ ? carry_ : 0.0,
                       ease,
                       {},
                       true,
                       advancing_});
    return id;
}

void TweenSystem::OnComplete(TweenId id, std::function<void()> step) {
    if (Tween* tween = FindTween(id)) {
        tween->onComplete = std::move(step);
    }
}

TweenSystem::Tween* TweenSystem::FindTween(TweenId id) {
    // Searches from the back, where the newest tweens are; a finished or stopped one is not found,
    // so its step is dropped.
    auto it = std::find_if(tweens_.rbegin(), tweens_.rend(),
                           [id](const Tween& t) { return t.id == id && t.alive; });
    return it != tweens_.rend() ? &*it : nullptr;
}

void TweenSystem::StopAll(const GameObject& node) {
    for (Tween& tween : tweens_) {
        if (tween.node == &node) {
            // Only marked, because a completion step may call this while Advance is indexing the
            // list.
            tween.alive = false;
        }
    }
}

bool TweenSystem::IsTweening(const GameObject& node) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&node](const Tween& t) { return t.alive && t.node == &node; });
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.alive; }));
}

void TweenSystem::Apply(const Tween& tween) {
    float fraction = tween.duration > 0.0f
                         ? static_cast<float>(std::min(1.0, tween.elapsed / tween.duration))
                         : 1.0f;
    glm::vec3 value = tween.from + (tween.to - tween.from) * Evaluate(tween.ease, fraction);
    Transform& transform = tween.node->transform();
    if (tween.property == Property::LocalPosition) {
        transform.SetLocalPosition(value);
    } else {
        transform.SetLocalScale(value);
    }
}

void TweenSystem::Advance(float dt) {
    advancing_ = true;
    // Indexed, with the size read afresh, because completion steps may append tweens and
    // reallocate the vector; those new tweens are reached in this same pass.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i].alive) {
            continue;
        }
        // A carried tween already starts with its share of this frame, so adding dt would count
        // time twice.
        if (!tweens_[i].carried) {
            tweens_[i].elapsed += dt;
        }
        tweens_[i].carried = false;
        Apply(tweens_[i]);
        if (tweens_[i].elapsed < tweens_[i].duration) {
            continue;
        }
        // Dead before its step runs, so the step no longer sees it as tweening.
        tweens_[i].alive = false;
        std::function<void()> step = std::move(tweens_[i].onComplete);
        if (step) {
            // With a duration of 0.5 and 0.53 elapsed, a tween started by the step begins 0.03 in.
            carry_ = tweens_[i].elapsed - tweens_[i].duration;
            Dispatch("tween completion", step);
        }
    }
    advancing_ = false;
    carry_ = 0.0;
    std::erase_if(tweens_, [](const Tween& t) { return !t.alive; });
}
