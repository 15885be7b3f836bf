/*
 * Plays a position tween and a scale tween on two like platforms in one engine and checks that a
 * platform read now and then gives the same bits as one read every frame. MakeRig builds both
 * platforms from the schedule under test; the loop lets the schedule act on both, steps the engine
 * once for the two, and compares them across a fixed offset in z. A second, smaller fixture checks
 * with plain numbers what a node shows when a tween's ends change, or the tween is destroyed,
 * between steps.
 */
#include "platform/tween/TransformTweener.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "support/UiTestScene.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace {
// A platform with a tile on it, sliding or scaling as the track and the floating texts do.
struct Rig {
    GameObject* platform = nullptr;
    GameObject* tile = nullptr;
    TweenPosition* slide = nullptr;
    TweenScale* grow = nullptr;
    int finishedAt = -1;
};

bool SameBits(glm::vec3 a, glm::vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

struct Schedule {
    const char* name;
    TweenStyle style;
    Ease ease;
    // What the game does to a rig before the frame of that number.
    std::function<void(Rig&, int frame)> act;
    // Its settings stay while it plays, so that it may coast.
    bool coasts = false;
};

// GoogleTest finds this by its argument types, and PrintToStringParamName makes the test's name
// from the output. Row names must therefore be unique in the suite and hold just letters, digits
// and underscores.
void PrintTo(const Schedule& s, std::ostream* out) {
    *out << s.name;
}

class TransformTweenerTest : public UiTestScene, public ::testing::WithParamInterface<Schedule> {
protected:
    // The rig lies at z along the track; its slide notes the frame it finishes in.
    Rig MakeRig(const std::string& name, float z, int* finishedAt) {
        Rig rig;
        rig.platform = &scene.CreateObject(name);
        rig.platform->transform().SetLocalPosition({1, -0.5f, z});
        rig.tile = &scene.CreateObject("tile", rig.platform);
        // The tile sits off the platform's centre, so its world x depends on both tweens: with the
        // slide at 3 and the scale at 1.5 it is 3 - 2 * 1.5 = 0.
        rig.tile->transform().SetLocalPosition({-2, 0, 0});
        rig.tile->AddComponent<BoxCollider>().size = {1, 0.5f, 1};
        rig.slide = &rig.platform->AddComponent<TweenPosition>();
        rig.grow = &rig.platform->AddComponent<TweenScale>();
        for (UITweener* tween :
             {static_cast<UITweener*>(rig.slide), static_cast<UITweener*>(rig.grow)}) {
            tween->style = GetParam().style;
            tween->ease = GetParam().ease;
            tween->duration = 1.3f;
        }
        rig.slide->coasts = GetParam().coasts;
        rig.grow->coasts = GetParam().coasts;
        rig.slide->from = {0, -0.5f, z};
        rig.slide->to = {3, -0.5f, z};
        rig.grow->from = {1, 1, 1};
        rig.grow->to = {1.5f, 1, 1};
        rig.slide->SetTweenFactor(0.3f);
        // The pointer is kept in the callback and written through later, so the int must live for
        // as long as the engine is stepped. frame_ is read when the callback runs, which is why it
        // is a member and not a loop variable.
        rig.slide->onFinished.push_back([this, finishedAt] { *finishedAt = frame_; });
        rig.slide->PlayForward();
        rig.grow->PlayForward();
        return rig;
    }

    int frame_ = 0;
};

// A node nobody reads takes what its tweens hold only when it is read, and a coasting tween
// makes up its steps only then; whenever that is, the node, what lies on it, what a ray meets
// there and the play position are what a node read every frame shows.
TEST_P(TransformTweenerTest, ANodeReadNowAndThenIsWhereANodeReadEveryFrameIs) {
    int watchedFinished = -1;
    int unwatchedFinished = -1;
    Rig watched = MakeRig("watched", 8, &watchedFinished);
    Rig unwatched = MakeRig("unwatched", 40, &unwatchedFinished);
    // This is 40 - 8. Floats hold these numbers exactly, as they do 8.5 and 40.5 after
    // SetFromOutside, so adding the offset brings no rounding into the bitwise checks.
    const glm::vec3 apart{0, 0, 32};
    for (frame_ = 0; frame_ < 240; ++frame_) {
        GetParam().act(watched, frame_);
        GetParam().act(unwatched, frame_);
        // Uneven frame times keep late steps from being made up as a count times one fixed length.
        // The 48 long frames alone add up to 2.4 s, so a 1.3 s tween reaches its end within the
        // run.
        engine.Step(frame_ % 5 == 0 ? 0.05f : kDt);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(unwatched.slide->tweenFactor()),
                  std::bit_cast<std::uint32_t>(watched.slide->tweenFactor()))
            << "frame " << frame_;
        EXPECT_EQ(unwatched.slide->playingForward(), watched.slide->playingForward())
            << "frame " << frame_;
        // These two reads are what makes this rig the watched one, so they must stay above the
        // continue and run in every frame.
        const glm::vec3 slid = watched.platform->transform().localPosition();
        const glm::vec3 tile = watched.tile->transform().position();
        // Goes on at frames 7, 30, 53 and so on up to 237. Frame 100, in which StopAndStartAgain
        // has the platform inactive, is not among them, so no ray is cast at an inactive tile.
        if (frame_ % 23 != 7) {
            continue;
        }
        // The ray is cast before the unwatched rig's transforms are read in this frame, so the
        // physics query itself has to find the tile up to date. It runs from 5 above the expected
        // spot to 5 below it.
        std::optional<RaycastHit> hit =
            engine.physics().Raycast(tile + apart + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
        ASSERT_TRUE(hit) << "frame " << frame_;
        EXPECT_EQ(&hit->collider->gameObject(), unwatched.tile) << "frame " << frame_;
        EXPECT_TRUE(SameBits(unwatched.tile->transform().position(), tile + apart))
            << "frame " << frame_;
        EXPECT_TRUE(SameBits(unwatched.platform->transform().localPosition(), slid + apart))
            << "frame " << frame_;
        EXPECT_TRUE(SameBits(unwatched.platform->transform().localScale(),
                             watched.platform->transform().localScale()))
            << "frame " << frame_;
    }
    EXPECT_EQ(unwatchedFinished, watchedFinished);
}

namespace {
// Disables the slide, restarts it in reverse from 0.9, and later makes the whole platform inactive
// for a single step. The scale tween is not touched here, so from frame 30 to 60 one tween on the
// node is off while the other is left as it was.
void StopAndStartAgain(Rig& rig, int frame) {
    if (frame == 30) {
        rig.slide->SetEnabled(false);
    }
    if (frame == 60) {
        rig.slide->SetTweenFactor(0.9f);
        rig.slide->PlayReverse();
    }
    if (frame == 100) {
        rig.platform->SetActive(false);
    }
    if (frame == 101) {
        rig.platform->SetActive(true);
    }
}

// Changes the node and the tween from outside the engine's step. The change at frame 50 reads the
// position first, so even the unwatched platform has to give its current value before 0.5 is added
// to z.
void SetFromOutside(Rig& rig, int frame) {
    if (frame == 50) {
        rig.platform->transform().SetLocalPosition(rig.platform->transform().localPosition() +
                                                   glm::vec3(0, 0, 0.5f));
    }
    if (frame == 70) {
        rig.slide->Sample(0.5f);
    }
}
} // namespace

// Rows that end in true coast. The row that moves the ends has no coasting twin, since a coasting
// tween's settings must stay as they are while it plays.
INSTANTIATE_TEST_SUITE_P(
    Schedules, TransformTweenerTest,
    ::testing::Values(
        Schedule{"slidingPlatform", TweenStyle::PingPong, Ease::Linear, [](Rig&, int) {}},
        Schedule{"loopingEased", TweenStyle::Loop, Ease::OutSine, [](Rig&, int) {}},
        Schedule{"floatingTextOnce", TweenStyle::Once, Ease::InOutSine, [](Rig&, int) {}},
        Schedule{"endsMovedWhilePlaying", TweenStyle::PingPong, Ease::InSine,
                 [](Rig& rig, int frame) {
                     // The ends are plain fields, changed without a call to the tween, so the new
                     // values have to be picked up from the fields themselves.
                     if (frame == 40) {
                         rig.slide->to.x = -1.5f;
                         rig.grow->from.y = 0.5f;
                     }
                     if (frame == 90) {
                         rig.slide->to.y += 2.0f;
                     }
                 }},
        Schedule{"stoppedAndStartedAgain", TweenStyle::PingPong, Ease::Linear, StopAndStartAgain},
        Schedule{"setFromOutside", TweenStyle::PingPong, Ease::Linear, SetFromOutside},
        Schedule{"slidingPlatformCoasting", TweenStyle::PingPong, Ease::Linear, [](Rig&, int) {},
                 true},
        Schedule{"loopingEasedCoasting", TweenStyle::Loop, Ease::OutSine, [](Rig&, int) {}, true},
        Schedule{"stoppedAndStartedAgainCoasting", TweenStyle::PingPong, Ease::Linear,
                 [](Rig& rig, int frame) {
                     StopAndStartAgain(rig, frame);
                     if (frame == 150) {
                         rig.slide->ResetToBeginning();
                     }
                 },
                 true},
        Schedule{"setFromOutsideCoasting", TweenStyle::PingPong, Ease::InOutSine, SetFromOutside,
                 true}),
    ::testing::PrintToStringParamName());

class TransformTweenerHoldTest : public UiTestScene {
protected:
    // Slides x from 0 to 4 in 2 s, which is 1 for each step of 0.5 s. The ease is left at its
    // default, and the expected values fit a straight line.
    TweenPosition& Slide(GameObject& node) {
        TweenPosition& slide = node.AddComponent<TweenPosition>();
        slide.style = TweenStyle::PingPong;
        slide.duration = 2;
        slide.from = {0, 0, 0};
        slide.to = {4, 0, 0};
        slide.PlayForward();
        return slide;
    }
};

// What a frame showed stays until the next frame, whatever the ends are changed to meanwhile.
TEST_F(TransformTweenerHoldTest, EndsChangedBetweenFramesShowFromTheNextFrame) {
    GameObject& node = scene.CreateObject("platform");
    TweenPosition& slide = Slide(node);
    engine.Step(0.5f);
    // The step brought the factor to 0.25, so x is 1 with the old end; the new end would give -1
    // at once, which must not show yet. After the next step the factor is 0.5 and x is 0.5 * -4 =
    // -2.
    slide.to = {-4, 0, 0};
    EXPECT_EQ(node.transform().localPosition(), glm::vec3(1, 0, 0));
    engine.Step(0.5f);
    EXPECT_EQ(node.transform().localPosition(), glm::vec3(-2, 0, 0));
}

// A tween taken away keeps its last value on the node, read only afterwards.
TEST_F(TransformTweenerHoldTest, ATweenTakenAwayLeavesItsLastValueOnTheNode) {
    GameObject& node = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &node);
    TweenPosition& slide = Slide(node);
    engine.Step(0.5f);
    // Nothing has read the node since the step, so the value 1 has to reach it although its tween
    // goes away. The slide reference must not be used after this.
    scene.Destroy(slide);
    engine.Step(0.5f);
    EXPECT_EQ(tile.transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(node.transform().localPosition(), glm::vec3(1, 0, 0));
}
} // namespace
