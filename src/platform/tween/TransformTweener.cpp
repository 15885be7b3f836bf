#include "platform/tween/TransformTweener.h"

#include <utility>

void TransformTweener::OnDisable() {
    transform().CatchUp();
}

void TransformTweener::Set(glm::vec3 value) {
    Transform& node = transform();
    switch (value_) {
    case Transform::Local::Position:
        node.SetLocalPosition(value);
        break;
    case Transform::Local::Rotation:
        node.SetLocalEulerAngles(value);
        break;
    case Transform::Local::Scale:
        node.SetLocalScale(value);
        break;
    }
}

// Every position between the ends lies between them axis by axis; a turn or a scale moves
// what lies below the node along z as a rule.
bool TransformTweener::MayMoveAcrossZ() const {
    return value_ != Transform::Local::Position || transform().WouldMoveAcrossZ(from) ||
           transform().WouldMoveAcrossZ(to);
}

void TransformTweener::Apply(float easedFactor) {
    Set(Lerp(from, to, easedFactor));
}

// Only while it plays: a tween that stops delivers what it holds, so nothing is held past the
// tween's life. Ends changed while it holds may reach further across z than the first ones.
void TransformTweener::Show(float factor) {
    if (!isActiveAndEnabled()) {
        Apply(Evaluate(ease, factor));
        return;
    }
    if (!holding_) {
        holding_ = true;
        heldAcrossZ_ = MayMoveAcrossZ();
        transform().Lag(*this, value_, heldAcrossZ_);
    } else if (!heldAcrossZ_ && (held_.from != from || held_.to != to) && MayMoveAcrossZ()) {
        heldAcrossZ_ = true;
        transform().MarkWorldDirty(true);
    }
    held_ = {factor, ease, from, to};
}

// A node read in the frame before is most likely read in the next, where coasting would only
// come back at once.
bool TransformTweener::MayCoast() {
    return coasts && holding_ && style != TweenStyle::Once && !std::exchange(read_, false);
}

// The arithmetic of Apply, on what was held; a coasting tween first holds what it missed.
void TransformTweener::Deliver() {
    CatchUp();
    read_ = true;
    holding_ = false;
    Set(Lerp(held_.from, held_.to, Evaluate(held_.ease, held_.factor)));
}
