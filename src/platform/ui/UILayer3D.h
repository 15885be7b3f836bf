#pragma once

#include "platform/scene/Component.h"

// Puts the 3D models below its object in the UI: their renderers are drawn over the
// widgets in canvas units through an orthographic view, each cut to the clip rectangles of
// the panels above it, and the world camera never draws them.
class UILayer3D : public Cloneable<UILayer3D> {};
