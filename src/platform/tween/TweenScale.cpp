/*
 * Writes the blend of both ends as the node's local scale.
 */
#include "platform/tween/TweenScale.h"

#include "platform/scene/Transform.h"

void TweenScale::Apply(float easedFactor) {
    transform().SetLocalScale(Lerp(from, to, easedFactor));
}
