/*
 * Weights both ends by the eased factor to place the node.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/scene/Transform.h"

void TweenPosition::Apply(float easedFactor) {
    transform().SetLocalPosition(from * (1.0f - easedFactor) + to * easedFactor);
}
