/*
 * Scales a carousel cell on every update from its x position relative to the panel's clip offset.
 * Start must find the panel two parents up, otherwise Update leaves the cell as it is.
 */
#include "ui/coverFlowUnit.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

void coverFlowUnit::Start() {
    mTrans = &transform();
    GameObject* holder = gameObject().parent();
    GameObject* view = holder != nullptr ? holder->parent() : nullptr;
    mPanel = view != nullptr ? view->GetComponent<UIPanel>() : nullptr;
    downScale = 0.6f;
}

// Rounded to the nearest whole unit, halves to even, as the default rounding does.
float coverFlowUnit::ScaleAt(float offset, float width, float downScale) {
    // With width 180 and downScale 0.6, an offset of 90 gives 126 / 180 = 0.7, and 180 or more
    // gives 0.4.
    const float distance = std::clamp(std::abs(offset), 0.0f, width);
    const float k = std::nearbyint(width * ((width - distance * downScale) / width));
    return k / width;
}

void coverFlowUnit::Update() {
    if (mPanel == nullptr) {
        return;
    }
    pos = mTrans->localPosition().x - mPanel->clipOffset.x;
    dist = std::clamp(std::abs(pos), 0.0f, cellWidth);
    const float s = ScaleAt(pos, cellWidth, downScale);
    mTrans->SetLocalScale({s, s, 1.0f});
}
