/*
 * Writes the blend of both ends as the node's local angles.
 */
#include "platform/tween/TweenRotation.h"

#include "platform/scene/Transform.h"

void TweenRotation::Apply(float easedFactor) {
    transform().SetLocalEulerAngles(Lerp(from, to, easedFactor));
}
