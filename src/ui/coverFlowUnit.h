#pragma once

#include "platform/scene/Component.h"

class Transform;
class UIPanel;

// On each carousel cell: shrinks the cell with its distance from the view centre, down to
// 1 - downScale of its size one cell width away.
class coverFlowUnit : public Cloneable<coverFlowUnit> {
public:
    float cellWidth = 180.0f;

    void Start() override;
    void Update() override;

    // The scale of a cell at that offset from the centre, in steps of 1 / width.
    static float ScaleAt(float offset, float width, float downScale);

private:
    Transform* mTrans = nullptr;
    // On the parent of the cell's parent.
    UIPanel* mPanel = nullptr;
    float downScale = 0.6f;
    float pos = 0.0f;
    float dist = 0.0f;
};
