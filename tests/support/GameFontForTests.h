#pragma once

#include "platform/render/FontAtlas.h"

// The bundled font, baked once for the whole test run.
const FontAtlas& GameFontForTests();
