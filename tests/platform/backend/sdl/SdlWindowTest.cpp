/*
 * Runs a table of renderer names through the choice of a sample count. Names that mean software
 * rendering must give 0 whatever was wanted, and the rest must keep the wanted count.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
struct Renderer {
    const char* name;
    int wanted;
    int samples;
};

// The text also serves as the test's name through PrintToStringParamName, so it has to differ
// between rows. The wanted count is part of it because two names appear with both 4 and 0.
void PrintTo(const Renderer& r, std::ostream* out) {
    *out << RowName(r.name, r.wanted, "wanted");
}

class SdlWindowSamples : public ::testing::TestWithParam<Renderer> {};

TEST_P(SdlWindowSamples, SoftwareRenderersNeverMultisample) {
    EXPECT_EQ(SdlWindow::SamplesFor(GetParam().name, GetParam().wanted), GetParam().samples);
}

// The AMD row has "LLVM" in its name and still keeps 4, so a match on that word alone would
// wrongly turn multisampling off there.
INSTANTIATE_TEST_SUITE_P(
    Renderers, SdlWindowSamples,
    ::testing::Values(Renderer{"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 0},
                      Renderer{"softpipe", 4, 0}, Renderer{"Mesa Offscreen swrast", 4, 0},
                      Renderer{"Software Rasterizer", 4, 0}, Renderer{"Google SwiftShader", 4, 0},
                      Renderer{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, 4},
                      Renderer{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", 4, 4},
                      Renderer{"NVIDIA GeForce GTX 1060/PCIe/SSE2", 4, 4},
                      // Turned off in the settings.
                      Renderer{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 0},
                      Renderer{"llvmpipe (LLVM 15.0.6, 256 bits)", 0, 0},
                      // A driver that names no renderer is taken at its word.
                      Renderer{"", 4, 4}),
    ::testing::PrintToStringParamName());
} // namespace
