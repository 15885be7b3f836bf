/*
 * Weights both ends by the eased factor to size the node.
 */
#include "platform/ui/TweenScale.h"

#include "platform/scene/Transform.h"

void TweenScale::Apply(float easedFactor) {
    transform().SetLocalScale(from * (1.0f - easedFactor) + to * easedFactor);
}
