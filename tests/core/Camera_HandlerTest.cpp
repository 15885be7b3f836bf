/*
 * Checks where the camera goes as the ball moves, how wide it sees, and the smoothing function
 * used for gradual motion. The session tests start a TracedSession, run a few frames so that the
 * handler instances can be used, and in the motion cases move the ball or its parent and run more
 * frames. The smoothing tests call SmoothDamp directly and need no session.
 */
#include "core/Camera_Handler.h"

#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "platform/render/Camera.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
nlohmann::json RealContent() {
    std::ifstream in(std::string(SKIPSTONE_ASSET_DIR) + "/content.json");
    return nlohmann::json::parse(in);
}

SessionOptions Screen(int width, int height) {
    SessionOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

glm::vec3 CameraAt() {
    return Camera_Handler::instance->transform().position();
}

struct Steer {
    float steeringX;
    float cameraX;
};

void PrintTo(const Steer& r, std::ostream* out) {
    *out << RowName("steer", r.steeringX);
}

class Camera_HandlerSideways : public ::testing::TestWithParam<Steer> {};

TEST_P(Camera_HandlerSideways, FollowsHalfTheSteeringOffsetWithinPoint8) {
    TracedSession game;
    game.RunFrames(3);
    PlayerParent_Handler::instance->transform().SetLocalPosition({GetParam().steeringX, 0, 0});

    game.RunFrames(120);

    EXPECT_NEAR(CameraAt().x, GetParam().cameraX, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 3.8f, 1e-3f);
    EXPECT_NEAR(CameraAt().z, 0.0f, 1e-3f);
}

// Expected x is half the steering offset, held within 0.8 either way: 2.5 gives 1.25 and is cut to
// 0.8, while -1.2 gives -0.6 and passes unchanged.
INSTANTIATE_TEST_SUITE_P(Offsets, Camera_HandlerSideways,
                         ::testing::Values(Steer{2.5f, 0.8f}, Steer{1.0f, 0.5f},
                                           Steer{-2.5f, -0.8f}, Steer{-1.2f, -0.6f},
                                           Steer{0.0f, 0.0f}),
                         ::testing::PrintToStringParamName());

struct Ratio {
    int width;
    int height;
    bool tall;
};

void PrintTo(const Ratio& r, std::ostream* out) {
    *out << RowName(r.width, "x", r.height);
}

class Camera_HandlerScreens : public ::testing::TestWithParam<Ratio> {};

// Height over width decides, and exactly 1.8 still counts as normal: 1000 by 1800 keeps
// fieldOfView, and one more pixel of height switches to tallFieldOfView.
TEST_P(Camera_HandlerScreens, NarrowsTheViewOnlyAboveARatioOf18) {
    TracedSession game(Screen(GetParam().width, GetParam().height));
    game.RunFrames(1);

    const nlohmann::json camera = RealContent()["camera"];
    EXPECT_EQ(Camera_Handler::instance->gameObject().GetComponent<Camera>()->fieldOfView(),
              (GetParam().tall ? camera["tallFieldOfView"] : camera["fieldOfView"]).get<float>());
}

INSTANTIATE_TEST_SUITE_P(Screens, Camera_HandlerScreens,
                         ::testing::Values(Ratio{1080, 2340, true}, Ratio{1080, 1920, false},
                                           Ratio{1000, 1800, false}, Ratio{1000, 1801, true},
                                           Ratio{1920, 1080, false}),
                         ::testing::PrintToStringParamName());

// The same figures as the smoothing formula gives step by step, so a change of constant,
// easing or order shows up here.
TEST(Camera_HandlerSmoothing, OneStepMatchesTheCriticallyDampedFormula) {
    float velocity = 0.0f;
    float dt = 1.0f / 60.0f;
    float omega = 2.0f / 0.4f;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float temp = (omega * -6.0f) * dt;

    float result = Camera_Handler::SmoothDamp(0.0f, 6.0f, velocity, 0.4f, dt);

    // Worked through: omega is 5, x about 0.083, e about 0.920 and temp -0.5. The result is 6 -
    // 6.5 * 0.920, about 0.019, and the velocity 2.5 * 0.920, about 2.3.
    EXPECT_FLOAT_EQ(result, 6.0f + (-6.0f + temp) * e);
    EXPECT_FLOAT_EQ(velocity, (0.0f - omega * temp) * e);
}

struct Passing {
    float current;
    float target;
    float velocity;
};

void PrintTo(const Passing& r, std::ostream* out) {
    *out << RowName("from", r.current, "to", r.target);
}

class Camera_HandlerOvershoot : public ::testing::TestWithParam<Passing> {};

TEST_P(Camera_HandlerOvershoot, AResultPastTheTargetSnapsToItAndStops) {
    float velocity = GetParam().velocity;

    // By the formula in the smoothing test the first row would land near 1.445, beyond its target
    // of 1, so the target is returned instead. The velocity goes in and out by reference and has
    // to come back as 0, or the next step would start with the old push.
    float result =
        Camera_Handler::SmoothDamp(GetParam().current, GetParam().target, velocity, 0.15f, 0.1f);

    EXPECT_EQ(result, GetParam().target);
    EXPECT_EQ(velocity, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Camera_HandlerOvershoot,
                         ::testing::Values(Passing{0.0f, 1.0f, 40.0f}, Passing{1.0f, 0.0f, -40.0f},
                                           Passing{0.5f, 0.5f, 0.0f}),
                         ::testing::PrintToStringParamName());

TEST(Camera_HandlerFollow, LagsAHighJumpAlongTheTrackAndCatchesUp) {
    TracedSession game;
    game.RunFrames(3);
    Player_Handler& ball = *Player_Handler::instance;
    ball.transform().SetLocalPosition({0.0f, 1.95f, 16.0f});

    // Six frames are too few to catch up, so the camera must have left 0 but still be short of 3;
    // 180 frames in all bring it to 6, which is 10 behind the ball.
    game.RunFrames(6);
    float lagging = CameraAt().z;
    game.RunFrames(174);

    EXPECT_GT(lagging, 0.3f);
    EXPECT_LT(lagging, 3.0f);
    EXPECT_NEAR(CameraAt().z, 6.0f, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 3.8f + 0.25f * 6.0f, 1e-3f);
}

TEST(Camera_HandlerFollow, InitializeCameraSnapsBackButKeepsTheVelocities) {
    TracedSession game;
    game.RunFrames(3);
    Player_Handler::instance->transform().SetLocalPosition({0.0f, 1.95f, 16.0f});
    game.RunFrames(5);
    Camera_Handler& camera = *Camera_Handler::instance;
    float zvelocity = camera.zvelocity;
    // A velocity of zero would let the last check pass even if InitializeCamera cleared it.
    ASSERT_GT(zvelocity, 0.0f);

    // No frame runs after this call, so the checks see what it sets itself, before smoothing can
    // move the camera with the velocity that was kept.
    camera.InitializeCamera();

    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 3.8f, 0.0f));
    EXPECT_EQ(camera.xPos, 0.0f);
    EXPECT_EQ(camera.yPos, 3.8f);
    EXPECT_EQ(camera.zPos, 0.0f);
    EXPECT_EQ(camera.zvelocity, zvelocity);
}
} // namespace
