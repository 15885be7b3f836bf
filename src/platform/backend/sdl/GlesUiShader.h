#pragma once

#include "platform/render/UiVertex.h"

#include <string>

// The UI's shader stages: shapes measured in pixels (boxes with or without rounded corners,
// ellipses), icon masks and distance-field text, tinted, each quad cut to its clip rectangle,
// and the radial fill of a shape or icon. Each shape, with the radial fill or without it, is
// a program of its own: a software rasterizer runs every branch for every pixel, so one
// program for all would cost a plain panel the text's and the icons' lookups and the fill's
// angle. One program draws every shape and fill too, for a frame that finds the one it wants
// not built yet.
struct GlesUiShader {
    static constexpr int kPrograms = 9;
    static constexpr int kEvery = 8;
    static const char* const kVertex;
    // The program a quad draws with, from its first corner.
    static int ProgramOf(const UiVertex& corner);
    static std::string Fragment(int program);
};
