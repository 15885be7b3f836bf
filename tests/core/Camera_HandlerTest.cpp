/*
 * Checks how the follow camera moves, frames and shakes, by running a traced game session and
 * reading the camera through its static instance. Tests move the player or its parent directly,
 * advance a number of frames and compare the camera's position with worked-out figures; the
 * smoothing function is also called on its own, without a session. A session has to exist and have
 * run before the instances are used, so the session tests begin by creating one and running a few
 * frames. The shake is judged by comparing two otherwise equal runs.
 */
#include "core/Camera_Handler.h"

#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "fx/LossEffect.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace {
// Reads the game's own content file, so expected values follow a change of the content. Parsing
// throws if the file is missing or malformed, which fails the test.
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
    // Half of steeringX, limited to 0.8 either way: 2.5 gives 1.25 and is cut to 0.8, while -1.2
    // gives -0.6 and stays.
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

    // Two seconds at 60 frames a second, long enough for the smoothed motion to settle within the
    // tolerances below.
    game.RunFrames(120);

    EXPECT_NEAR(CameraAt().x, GetParam().cameraX, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 3.8f, 1e-3f);
    EXPECT_NEAR(CameraAt().z, 0.0f, 1e-3f);
}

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

// The ratio is height over width and the limit itself is excluded: 1000x1800 is exactly 1.8 and
// keeps the normal view, 1000x1801 is 1.801 and gets the tall one. A landscape 1920x1080 is about
// 0.56.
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
    // With these inputs omega is 5, x about 0.083, e about 0.920 and temp -0.5. The position
    // becomes 6 - 6.5 * 0.920, about 0.019, and the velocity 2.5 * 0.920, about 2.3. The -6 is
    // current minus target; the starting velocity is 0, so it adds nothing to temp.
    float dt = 1.0f / 60.0f;
    float omega = 2.0f / 0.4f;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float temp = (omega * -6.0f) * dt;

    float result = Camera_Handler::SmoothDamp(0.0f, 6.0f, velocity, 0.4f, dt);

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

// SmoothDamp takes the velocity by reference and updates it. At 40 a step of 0.1 heads far past a
// target 1 away, so the result must be the target exactly and the velocity 0. The rows cover both
// directions and a start already at rest on the target.
TEST_P(Camera_HandlerOvershoot, AResultPastTheTargetSnapsToItAndStops) {
    float velocity = GetParam().velocity;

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

    // A tenth of a second in, the camera must have started but still be well short of its goal at
    // z = 6. The 174 frames after that make three seconds in total, enough to settle.
    game.RunFrames(6);
    float lagging = CameraAt().z;
    game.RunFrames(174);

    EXPECT_GT(lagging, 0.3f);
    EXPECT_LT(lagging, 3.0f);
    EXPECT_NEAR(CameraAt().z, 6.0f, 1e-3f);
    // Height rises by a quarter of the camera's z, so 6 along the track lifts it from 3.8 to 5.3.
    EXPECT_NEAR(CameraAt().y, 3.8f + 0.25f * 6.0f, 1e-3f);
}

TEST(Camera_HandlerFollow, InitializeCameraSnapsBackButKeepsTheVelocities) {
    TracedSession game;
    game.RunFrames(3);
    Player_Handler::instance->transform().SetLocalPosition({0.0f, 1.95f, 16.0f});
    game.RunFrames(5);
    Camera_Handler& camera = *Camera_Handler::instance;
    float zvelocity = camera.zvelocity;
    // The camera must be moving here, or the comparison of velocities at the end would hold
    // trivially for zero.
    ASSERT_GT(zvelocity, 0.0f);

    camera.InitializeCamera();

    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 3.8f, 0.0f));
    EXPECT_EQ(camera.xPos, 0.0f);
    EXPECT_EQ(camera.yPos, 3.8f);
    EXPECT_EQ(camera.zPos, 0.0f);
    EXPECT_EQ(camera.zvelocity, zvelocity);
}
// One frame of the camera: what the follow keeps and where the camera is drawn.
struct CameraFrame {
    // Three positions, then three velocities, each in x, y, z order. They are compared exactly
    // between runs, so the shake may not leak into them even by rounding.
    std::vector<float> follow;
    glm::vec3 drawn;
};

struct ShakenRun {
    std::vector<CameraFrame> frames;
    // The shared generator's next value after the run. It reveals whether the shake consumed any
    // draws, which would alter later random results in the game.
    std::uint32_t nextSharedDraw;
};

// A high jump's catch-up, so the follow is moving, with the shake given started as it begins.
ShakenRun FollowAHighJump(std::optional<float> shakeSeconds) {
    TracedSession game;
    game.RunFrames(3);
    Player_Handler::instance->transform().SetLocalPosition({0.0f, 1.95f, 16.0f});
    Camera_Handler& camera = *Camera_Handler::instance;
    if (shakeSeconds) {
        camera.Shake(*shakeSeconds, LossEffect::kShakeAmplitude);
    }
    ShakenRun run;
    for (int i = 0; i < 30; ++i) {
        // One frame at a time, so that each one is recorded; 30 frames cover half a second, twice
        // the longest shake allowed.
        game.RunFrames(1);
        run.frames.push_back({{camera.xPos, camera.yPos, camera.zPos, camera.xvelocity,
                               camera.yvelocity, camera.zvelocity},
                              CameraAt()});
    }
    run.nextSharedDraw = Random::NextBits();
    return run;
}

// The loss beat's shake, frame by frame against the same run unshaken.
TEST(Camera_HandlerShake, MovesOnlyTheDrawnCameraALittleForAQuarterSecondAtMost) {
    const ShakenRun plain = FollowAHighJump(std::nullopt);
    const ShakenRun shaken = FollowAHighJump(LossEffect::kShakeSeconds);

    float largest = 0.0f;
    for (std::size_t i = 0; i < plain.frames.size(); ++i) {
        EXPECT_EQ(shaken.frames[i].follow, plain.frames[i].follow) << "frame " << i;
        // Both runs follow the same jump, so subtracting cancels the follow and leaves only the
        // shake.
        const glm::vec3 offset = shaken.frames[i].drawn - plain.frames[i].drawn;
        // Full amplitude on x and y together has length 1.414 times the amplitude, which fits
        // under 1.5.
        EXPECT_LE(glm::length(offset), LossEffect::kShakeAmplitude * 1.5f) << "frame " << i;
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f) << "frame " << i;
        largest = std::max(largest, glm::length(offset));
        // Frame i ends at (i + 1) / 60 seconds, so from i = 14, at exactly 0.25, the offset has to
        // be precisely zero.
        if (static_cast<float>(i + 1) / 60.0f >= 0.25f) {
            EXPECT_EQ(offset, glm::vec3(0.0f)) << "still shaking at frame " << i;
        }
    }
    EXPECT_LE(LossEffect::kShakeSeconds, 0.25f);
    // Guards against passing with no shake at all, since the checks above are only upper limits.
    EXPECT_GT(largest, LossEffect::kShakeAmplitude * 0.3f) << "no visible shake";
    EXPECT_EQ(shaken.nextSharedDraw, plain.nextSharedDraw)
        << "the shake drew from the rules' generator";
}

TEST(Camera_HandlerShake, InitializeCameraEndsAShake) {
    TracedSession game;
    game.RunFrames(3);
    Camera_Handler& camera = *Camera_Handler::instance;
    // Lasts a full second, so it would still be running after the three frames below if
    // InitializeCamera did not stop it.
    camera.Shake(1.0f, 0.5f);
    game.RunFrames(2);

    camera.InitializeCamera();
    game.RunFrames(1);

    // The drawn position equals the kept one exactly only when no shake offset is added.
    EXPECT_EQ(CameraAt(), glm::vec3(camera.xPos, camera.yPos, camera.zPos));
}
} // namespace
