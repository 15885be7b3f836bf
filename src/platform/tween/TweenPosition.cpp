/*
 * Writes the blend of both ends as the node's local position.
 */
#include "platform/tween/TweenPosition.h"

#include "platform/scene/Transform.h"

void TweenPosition::Apply(float easedFactor) {
    transform().SetLocalPosition(Lerp(from, to, easedFactor));
}
