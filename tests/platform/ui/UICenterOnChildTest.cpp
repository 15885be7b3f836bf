/*
 * Drives a centring scroller through direct calls and simulated touches, then checks where the
 * cells end up and which names were reported. Scrolling shifts the view node one way and the
 * panel's clip offset the other, so the clip window stays put on screen while the cells pass
 * through it. The fixture's callback appends to centred, so a repeated report would show as well
 * as a wrong one.
 */
#include "platform/ui/UICenterOnChild.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "support/UiTestScene.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// A carousel as the character screen builds it: panel → grid → cells 180 apart.
class UICenterOnChildTest : public UiTestScene {
protected:
    UICenterOnChildTest()
        : view(scene.CreateObject("ScrollView")), panel(view.AddComponent<UIPanel>()),
          grid(scene.CreateObject("Grid", &view)), scroller(grid.AddComponent<UICenterOnChild>()) {
        panel.clipping = true;
        panel.clipSize = {720, 400};
        for (int i = 0; i < 4; ++i) {
            GameObject& cell = scene.CreateObject(std::to_string(i), &grid);
            cell.transform().SetLocalPosition({180.0f * static_cast<float>(i), 0, 0});
        }
        scroller.onCenter = [this](GameObject* cell) { centred.push_back(cell->name()); };
    }

    GameObject& Cell(int i) { return *grid.GetChild(static_cast<std::size_t>(i)); }
    // Where a cell sits relative to the view centre, as a cell's own scaling reads it.
    float Offset(int i) { return Cell(i).transform().localPosition().x - panel.clipOffset.x; }

    GameObject& view;
    UIPanel& panel;
    GameObject& grid;
    UICenterOnChild& scroller;
    std::vector<std::string> centred;
};

using Names = std::vector<std::string>;

TEST_F(UICenterOnChildTest, CenterOnReportsTheCellAtOnceAndSpringsItToTheCentre) {
    scroller.CenterOn(Cell(2));
    EXPECT_EQ(centred, Names{"2"});
    EXPECT_EQ(scroller.centeredObject(), &Cell(2));
    Step();
    // The cell starts at 360, so a value strictly between 0 and 360 shows that one step moved it
    // part of the way.
    EXPECT_GT(Offset(2), 0.0f);
    EXPECT_LT(Offset(2), 360.0f);
    Step(180);
    // Against 0 this comparison leaves practically no tolerance, so the spring has to land on the
    // centre and not just approach it.
    EXPECT_FLOAT_EQ(Offset(2), 0.0f);
    EXPECT_FLOAT_EQ(view.transform().position().x, -360.0f);
    EXPECT_EQ(panel.worldClipRect().center, glm::vec2(0.0f));
    EXPECT_EQ(centred, Names{"2"});
}

TEST_F(UICenterOnChildTest, WithNoSpringTheCellIsCentredAtOnce) {
    scroller.springStrength = 0;
    scroller.CenterOn(Cell(3));
    EXPECT_FLOAT_EQ(Offset(3), 0.0f);
}

TEST_F(UICenterOnChildTest, ADragSlidesTheCellsAndLiftingCentresTheNearest) {
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    engine.input().MoveBy(0, {-200 * 1.5f, 0});
    Step();
    // 300 pixels are 200 canvas units at 1.5 pixels each, so cell 1 goes from 180 to -20. Cells 0
    // and 2 are then at -200 and 160, which makes cell 1 the nearest.
    EXPECT_FLOAT_EQ(Offset(1), -20.0f);
    engine.input().Up(0);
    Step(240);
    EXPECT_EQ(centred, Names{"1"});
    EXPECT_FLOAT_EQ(Offset(1), 0.0f);
}

TEST_F(UICenterOnChildTest, ATouchOutsideTheClipRectOrWithoutMovingDoesNotScroll) {
    // A clip height of 400 reaches 200 from the centre, so this touch starts outside; the second
    // one starts inside but does not move.
    engine.input().Down(0, Pixel({0, 300}));
    Step();
    engine.input().MoveBy(0, {-300, 0});
    engine.input().Up(0);
    Step();
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    engine.input().Up(0);
    Step();
    EXPECT_EQ(panel.clipOffset, glm::vec2(0.0f));
    EXPECT_EQ(centred, Names{});
}

TEST_F(UICenterOnChildTest, RecenterSkipsHiddenCells) {
    // Cell 0 is already at the centre, so without the skip it would be the one reported.
    Cell(0).SetActive(false);
    scroller.Recenter();
    EXPECT_EQ(centred, Names{"1"});
}

TEST_F(UICenterOnChildTest, CenteringOnSomethingThatIsNoCellIsRefused) {
    EXPECT_THROW(scroller.CenterOn(view), std::invalid_argument);
    EXPECT_EQ(centred, Names{});
}
} // namespace
