/*
 * Places a text in a small 3D scene, builds a whole render frame and measures where the glyphs
 * land on the screen. Put moves the text, Draw builds a frame and returns the pixel bounds of its
 * interface vertices, and Pixel projects a world point through the same camera for comparison. The
 * limits under test, a screen margin, a body to stay clear of and a rectangle to stay above, are
 * set on the TextMesh before drawing. They shift the drawn glyphs, and the tests read the shift
 * from the measured bounds.
 */
#include "platform/render/WorldTextLayout.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/PrefsStore.h"
#include "support/GameFontForTests.h"

#include <gtest/gtest.h>

namespace {
// The pixels a drawn text's glyphs cover, y up from the bottom.
struct Ink {
    // The bounds start inside out, low above high, so the first vertex sets both. A frame without
    // glyphs leaves them that way.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};

// A 540 x 960 screen (0.75 pixels to the canvas unit) seen by a camera at the origin looking
// along +z with its 60 degree view; texts stand 10 units in front of it.
class WorldTextLayoutTest : public ::testing::Test {
protected:
    // The text is the only thing in the scene that the tests give glyphs to, which lets Draw take
    // all interface vertices of the frame as its ink.
    WorldTextLayoutTest() {
        engine.scene().CreateObject("Main Camera").AddComponent<Camera>();
        GameObject& object = engine.scene().CreateObject("scoreText");
        text = &object.AddComponent<TextMesh>();
        text->SetText("Perfect!\n+12");
    }

    void Put(glm::vec3 at) { text->transform().SetPosition(at); }

    Ink Draw() {
        const RenderFrame& frame = builder.Build(engine.scene(), engine.display(), 540, 960);
        Ink ink;
        for (const UiVertex& v : frame.ui) {
            ink.low = glm::min(ink.low, v.position);
            ink.high = glm::max(ink.high, v.position);
        }
        return ink;
    }

    // Screen pixels of a point of the world, through the same camera.
    glm::vec2 Pixel(glm::vec3 world) {
        const RenderFrame& frame = builder.Build(engine.scene(), engine.display(), 540, 960);
        // Dividing by w brings the point to the range -1 to 1, which is then mapped to 0 to 540
        // across and 0 to 960 up. A point straight ahead of the camera comes out at (270, 480).
        glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1.0f);
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(540, 960);
    }

    Engine engine{PrefsStore::InMemory()};
    RenderFrameBuilder builder{&GameFontForTests()};
    TextMesh* text = nullptr;
};

TEST_F(WorldTextLayoutTest, ATextWithoutBoundsStandsWhereItIsEvenPastTheEdge) {
    Put({0, 0, 10});
    const Ink middle = Draw();
    EXPECT_NEAR((middle.low.x + middle.high.x) / 2, 270.0f, 2.0f);
    EXPECT_NEAR((middle.low.y + middle.high.y) / 2, 480.0f, 2.0f);
    Put({3, 0, 10});
    EXPECT_GT(Draw().high.x, 540.0f);
}

TEST_F(WorldTextLayoutTest, ATextKeptOnScreenIsMovedJustInsideItsMargin) {
    // The margin is in canvas units: 16 x 0.75 = 12 pixels, so the ink must stay between 12 and
    // 528 across and between 12 and 948 up. The 0.01 in the checks absorbs rounding.
    text->screenMargin = 16.0f;
    for (glm::vec3 at :
         {glm::vec3(3, 0, 10), glm::vec3(-3, 0, 10), glm::vec3(0, 6, 10), glm::vec3(0, -6, 10)}) {
        Put(at);
        const Ink ink = Draw();
        EXPECT_GE(ink.low.x, 12.0f - 0.01f) << at.x << "," << at.y;
        EXPECT_GE(ink.low.y, 12.0f - 0.01f) << at.x << "," << at.y;
        EXPECT_LE(ink.high.x, 540.0f - 12.0f + 0.01f) << at.x << "," << at.y;
        EXPECT_LE(ink.high.y, 960.0f - 12.0f + 0.01f) << at.x << "," << at.y;
    }
    Put({3, 0, 10});
    // Staying inside the margin is not enough, since a text thrown back to the middle would pass
    // that too. Its right edge must end within 8 pixels of the limit at 528.
    EXPECT_GT(Draw().high.x, 528.0f - 8.0f) << "moved further than it had to";
}

// The side is the one asked for, 1 for right and -1 for left, while toTheRight is where the text
// must end up. They differ in the rows where the ball is too near that edge of the screen.
struct ClearCase {
    const char* scenario;
    float ballX;
    int side;
    bool toTheRight;
};

TEST_F(WorldTextLayoutTest, ATextOverItsClearanceMovesToItsSideOrTheOtherAtTheEdge) {
    const ClearCase cases[] = {
        {"to the right", 0.0f, 1, true},
        {"to the left", 0.0f, -1, false},
        {"no room on the right", 2.0f, 1, false},
        {"no room on the left", -2.0f, -1, true},
    };
    // The margin is what makes a side run out of room, so the last two cases depend on it.
    text->screenMargin = 16.0f;
    for (const ClearCase& c : cases) {
        const glm::vec3 ball(c.ballX, 0, 10);
        // The text is to stay clear of an upright stretch from one unit below the ball to one
        // above, 0.3 wide to either side. The ball's left and right edges are projected with the
        // same 0.3.
        text->clearOf = {ball - glm::vec3(0, 1, 0), ball + glm::vec3(0, 1, 0), 0.3f, c.side};
        Put(ball);
        const Ink ink = Draw();
        const float ballLeft = Pixel(ball - glm::vec3(0.3f, 0, 0)).x;
        const float ballRight = Pixel(ball + glm::vec3(0.3f, 0, 0)).x;
        if (c.toTheRight) {
            EXPECT_GT(ink.low.x, ballRight) << c.scenario;
        } else {
            EXPECT_LT(ink.high.x, ballLeft) << c.scenario;
        }
        EXPECT_NEAR((ink.low.y + ink.high.y) / 2, 480.0f, 2.0f) << c.scenario << ": not sideways";
    }
}

TEST_F(WorldTextLayoutTest, ATextOverItsRectangleIsMovedAboveIt) {
    // Centre and size in canvas units: the rectangle covers y -200 to 0, and the text in the
    // middle of the screen starts out across its top edge.
    text->clearAbove = {{0, -100}, {400, 200}};
    Put({0, 0, 10});
    // The rectangle's top, at canvas y 0, is the middle of the screen.
    EXPECT_GT(Draw().low.y, 480.0f);
    // Now the rectangle covers y -500 to -300 and its top is at pixel 480 - 225 = 255, well below
    // the text, which must therefore stay centred at 480.
    text->clearAbove = {{0, -400}, {400, 200}};
    EXPECT_NEAR((Draw().low.y + Draw().high.y) / 2, 480.0f, 2.0f) << "moved though clear of it";
}
} // namespace
