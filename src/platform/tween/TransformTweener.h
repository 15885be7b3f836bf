#pragma once

#include "platform/scene/Transform.h"
#include "platform/scene/TransformDriver.h"
#include "platform/tween/UITweener.h"

#include <glm/glm.hpp>

// Tweens one of its node's local values (position, rotation or scale) between two ends. While
// it plays it holds each value it would set, with what it is made of (the play position, the
// easing, the ends), and the node takes it when it is next read (see Transform::Lag), so a node
// nothing reads costs its tween only the step of its play position, and whatever is read is
// the same to the bit. A tween that coasts costs not even that while nothing reads its node.
class TransformTweener : public UITweener, private TransformDriver {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // Set by one whose settings (ends, duration, delay, easing, style) stay as they are while it
    // plays: a looping or ping-pong tween may then coast (see Component::Coast) while its node
    // goes unread, as a platform sliding far ahead of the ball does.
    bool coasts = false;

    // Copies hold nothing.
    TransformTweener(const TransformTweener& other)
        : UITweener(other), from(other.from), to(other.to), coasts(other.coasts),
          value_(other.value_) {}

    void OnDisable() override;

protected:
    // The value it tweens, and the ends it starts with.
    TransformTweener(Transform::Local value, glm::vec3 rest)
        : from(rest), to(rest), value_(value) {}

    void Apply(float easedFactor) final;
    void Show(float factor) final;
    bool MayCoast() final;

private:
    void Set(glm::vec3 value);
    // Whether a value between the ends may move the node or anything below it along z (see
    // Transform::MarkWorldDirty), from where it is now.
    bool MayMoveAcrossZ() const;
    void Deliver() override;

    struct Held {
        float factor = 0.0f;
        Ease ease = Ease::Linear;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };
    Transform::Local value_;
    Held held_;
    bool holding_ = false;
    // What the node's watchers were told of the values held.
    bool heldAcrossZ_ = false;
    // Its node was read since its last Update, and is likely to be again.
    bool read_ = false;
};
