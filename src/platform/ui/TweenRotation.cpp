/*
 * Weights both ends by the eased factor, angle by angle.
 */
#include "platform/ui/TweenRotation.h"

#include "platform/scene/Transform.h"

void TweenRotation::Apply(float easedFactor) {
    transform().SetLocalEulerAngles(from * (1.0f - easedFactor) + to * easedFactor);
}
