#pragma once

#include "platform/scene/Component.h"

// Puts the 3D models below its object in the UI: their renderers are drawn in canvas units
// through an orthographic view, each cut to the clip rectangles of the panels above it, and
// the world camera never draws them. They draw over the widgets of this depth and below and
// under those above it, so a card opened over the layer hides its models.
class UILayer3D : public Cloneable<UILayer3D> {
public:
    int depth = 0;
};
