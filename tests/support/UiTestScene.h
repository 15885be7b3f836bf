#pragma once

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A headless engine with its trace captured, for tests of the UI toolkit. The screen is
// 1080x1920 pixels, so the canvas is 720x1280 units and one unit is 1.5 pixels.
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene();

    static constexpr float kDt = 1.0f / 60.0f;

    void Step(int frames = 1);
    // The records of one kind written since the last call for any kind, without "t" and
    // "ev"; records of other kinds written meanwhile are dropped.
    std::vector<nlohmann::json> Take(std::string_view ev);
    // Screen pixel of a canvas point, for feeding touches.
    static glm::vec2 Pixel(glm::vec2 canvas);

private:
    // Declared first so it outlives the engine, whose teardown may still trace.
    std::ostringstream trace_;

protected:
    Engine engine;
    Scene& scene;
};
