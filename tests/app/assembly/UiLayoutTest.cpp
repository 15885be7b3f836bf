/*
 * Builds small UI trees from JSON text with UiLayout and checks the widgets, buttons, tweens and
 * wired fields that come out. The tests go through Build, which registers a Counter as the target
 * named in the JSON, makes a root and fills it; a tap or a finished tween then reaches
 * Counter::Count by name, so the count shows that the connection works. Bad layouts must throw a
 * ContentError with the exact text listed. The last test gives the engine a German catalogue
 * before building, to see which label texts are translated.
 */
#include "assembly/UiLayout.h"

#include "content/ContentError.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "support/RowName.h"
#include "support/UiTestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Define ties the name used in the JSON to the method. A name without a Define, such as Jump in
// the error table, is an unknown operation.
class Counter : public Cloneable<Counter> {
public:
    Counter() { Define("Count", &Counter::Count); }
    void Count() { ++count; }
    int count = 0;
};

class UiLayoutTest : public UiTestScene {
protected:
    // The target is registered before the children are built because their buttons and onFinished
    // entries refer to it by name, and an unknown name stops the build. The root is switched on
    // last, when its tree is complete.
    GameObject& Build(const std::string& text) {
        content_ = ContentReader::FromText(text, "content.json");
        ui_.AddTarget("Counter", target_);
        GameObject& root = ui_.CreateRoot("Screen", *content_);
        ui_.BuildChildren(*content_, root);
        root.SetActive(true);
        return root;
    }

    std::optional<ContentReader> content_;
    UiLayout ui_{scene};
    // The component lives in the scene; this reference is kept to read count after a tap or a
    // tween.
    Counter& target_ = scene.CreateObject("Target").AddComponent<Counter>();
};

TEST_F(UiLayoutTest, BuildsWidgetsButtonsAndTweensAsTheNodesDescribe) {
    GameObject& root = Build(R"({"children": [
      {"name": "Title", "pos": [10, 200], "size": [300, 80], "depth": 4, "rgba": [255, 0, 0, 255],
       "label": {"text": "HELLO", "fontSize": 50, "align": "left"}},
      {"name": "Bar", "size": [400, 20], "sprite": {"iconSet": "ui", "name": "rounded", "fill": "vertical"},
       "tweenAlpha": {"from": 1, "to": 0, "duration": 0.5,
                      "onFinished": {"target": "Counter", "operation": "Count"}}},
      {"name": "Go", "size": [100, 100], "button": {"target": "Counter", "operation": "Count"},
       "tweenScale": {"from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.2, "ease": "outSine"},
       "children": [{"name": "GoLabel", "size": [100, 40], "label": {"text": "GO", "fontSize": 30}}]}]})");

    UILabel& title = ui_.Get<UILabel>(root, "Title");
    EXPECT_EQ(title.text(), "HELLO");
    EXPECT_EQ(title.fontSize, 50.0f);
    EXPECT_EQ(title.alignment, TextAlignment::Left);
    EXPECT_EQ(title.depth, 4);
    EXPECT_EQ(title.color(), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(title.worldRect(), (UIRect{{10.0f, 200.0f}, {300.0f, 80.0f}}));
    UISprite& bar = ui_.Get<UISprite>(root, "Bar");
    EXPECT_EQ(bar.spriteName(), "rounded");
    EXPECT_EQ(bar.fillDirection, FillDirection::Vertical);
    EXPECT_EQ(ui_.Get<UILabel>(root, "GoLabel").text(), "GO");
    EXPECT_FALSE(ui_.Get<TweenScale>(root, "Go").enabled()) << "tweens wait to be played";

    // The click brings the count to 1 and the end of the half-second fade brings it to 2. The
    // sixty steps have to outlast the fade, or its onFinished would not have run yet.
    ui_.Object(root, "Go").GetComponent<UIButton>()->Click();
    TweenAlpha& fade = ui_.Get<TweenAlpha>(root, "Bar");
    fade.PlayForward();
    Step(60);
    EXPECT_EQ(target_.count, 2) << "one tap, one finished fade";
}

struct BadLayout {
    const char* scenario;
    const char* text;
    const char* message;
};

void PrintTo(const BadLayout& r, std::ostream* out) {
    *out << RowName(r.scenario);
}

class UiLayoutErrors : public UiLayoutTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(UiLayoutErrors, StopTheAssemblyNamingThePlaceInTheContent) {
    try {
        Build(GetParam().text);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The path ends at the key at fault, and for the button without an area that is the missing size
// of the node, not the button. In the last row -4 is below the lower bound of 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UiLayoutErrors,
    ::testing::Values(
        BadLayout{
            "unknown target",
            R"({"children": [{"name": "A", "size": [1, 1], "button": {"target": "Nobody", "operation": "Count"}}]})",
            "content.json: /children/0/button/target: expected the name of a component that "
            "handles UI controls"},
        BadLayout{
            "unknown operation",
            R"({"children": [{"name": "A", "size": [1, 1], "button": {"target": "Counter", "operation": "Jump"}}]})",
            "content.json: /children/0/button/operation: expected an operation of Counter"},
        BadLayout{
            "button without an area",
            R"({"children": [{"name": "A", "button": {"target": "Counter", "operation": "Count"}}]})",
            "content.json: /children/0/size: expected a size: a button's touch area is its widget"},
        BadLayout{
            "bad alignment",
            R"({"children": [{"name": "A", "size": [1, 1], "label": {"fontSize": 10, "align": "middle"}}]})",
            "content.json: /children/0/label/align: expected one of left, center, right"},
        BadLayout{
            "bad size",
            R"({"children": [{"name": "A", "size": [1, -4], "sprite": {"iconSet": "ui", "name": "x"}}]})",
            "content.json: /children/0/size: expected [x, y] numbers from 0 to 5000"}),
    ::testing::PrintToStringParamName());

TEST_F(UiLayoutTest, AMissingObjectTheGameNeedsIsAContentError) {
    GameObject& root = Build(R"({"children": [{"name": "A", "size": [1, 1]}]})");

    // Two different failures: no object is called ScoreLabel, while A exists but carries no label.
    EXPECT_THROW(ui_.Object(root, "ScoreLabel"), ContentError);
    EXPECT_THROW(ui_.Get<UILabel>(root, "A"), ContentError);
}

TEST_F(UiLayoutTest, WiresAFieldToTheComponentOfItsTypeOrToTheObject) {
    GameObject& root = Build(R"({"children": [
      {"name": "Score", "size": [100, 40], "label": {"text": "7", "fontSize": 30}},
      {"name": "Bar", "size": [400, 20], "sprite": {"iconSet": "ui", "name": "rounded"}}]})");

    UILabel* score = nullptr;
    GameObject* bar = nullptr;
    // The field's type decides what is wired: a UILabel pointer gets the component, a GameObject
    // pointer the object itself.
    ui_.Wire(score, root, "Score");
    ui_.Wire(bar, root, "Bar");
    EXPECT_EQ(score, &ui_.Get<UILabel>(root, "Score"));
    EXPECT_EQ(bar, &ui_.Object(root, "Bar"));

    // Score is found but holds a label, so wiring a sprite field to it throws, and the field keeps
    // its null.
    UISprite* notASprite = nullptr;
    EXPECT_THROW(ui_.Wire(notASprite, root, "Score"), ContentError);
    EXPECT_EQ(notASprite, nullptr);
}
TEST_F(UiLayoutTest, LabelTextsAreMessagesShownInTheEnginesLanguageUnlessNumbersOrVerbatim) {
    // The entry with the empty msgid is the PO header. SKIPSTONE needs a translation here: without
    // one, the title would read the same even if verbatim were ignored.
    engine.SetCatalogue(Catalogue::ReadPo(
        "msgid \"\"\nmsgstr \"Language: de\\nContent-Type: text/plain; charset=UTF-8\\n\"\n"
        "msgid \"TAP TO PLAY\"\nmsgstr \"TIPPEN ZUM SPIELEN\"\n"
        "msgid \"SKIPSTONE\"\nmsgstr \"STEINHÜPFER\"\n"));
    GameObject& root = Build(R"({"children": [
      {"name": "Tap", "size": [380, 70], "label": {"text": "TAP TO PLAY", "fontSize": 44}},
      {"name": "Title", "size": [470, 100], "label": {"text": "SKIPSTONE", "fontSize": 84,
                                                      "verbatim": true}},
      {"name": "Score", "size": [300, 120], "label": {"text": "0", "fontSize": 96}},
      {"name": "Minus", "size": [54, 56], "label": {"text": "-", "fontSize": 40}},
      {"name": "Body", "size": [560, 330], "label": {"text": "Untranslated words", "fontSize": 28,
                                                     "wrap": true}}]})");

    EXPECT_EQ(ui_.Get<UILabel>(root, "Tap").text(), "TIPPEN ZUM SPIELEN");
    EXPECT_EQ(ui_.Get<UILabel>(root, "Title").text(), "SKIPSTONE");
    EXPECT_EQ(ui_.Get<UILabel>(root, "Score").text(), "0");
    EXPECT_EQ(ui_.Get<UILabel>(root, "Minus").text(), "-");
    EXPECT_EQ(ui_.Get<UILabel>(root, "Body").text(), "Untranslated words");
    EXPECT_TRUE(ui_.Get<UILabel>(root, "Body").wrap);
    EXPECT_FALSE(ui_.Get<UILabel>(root, "Tap").wrap);
    // A text with no entry is shown as written and noted as missing. 0 and - have no entry either,
    // but they contain no letters, so they must not be noted.
    EXPECT_EQ(engine.catalogue().missing(),
              (std::set<std::string, std::less<>>{"Untranslated words"}))
        << "only texts with words are looked up";
}
} // namespace
