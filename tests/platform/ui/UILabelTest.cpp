/*
 * Feeds sequences of texts to a label and checks that a trace record is written just for a text
 * that differs from the current one, with empty as the starting text.
 */
#include "platform/ui/UILabel.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

#include <string>
#include <vector>

namespace {
class UILabelTest : public UiTestScene {};

struct TextCase {
    std::string scenario;
    std::vector<std::string> texts;
    std::vector<std::string> traced;
};

TEST_F(UILabelTest, TextIsTracedOnlyWhenItChanges) {
    const TextCase cases[] = {
        {"the same text twice", {"12", "12"}, {"12"}},
        {"each change", {"1", "2", "1"}, {"1", "2", "1"}},
        {"empty at first is no change", {"", "Best : 0"}, {"Best : 0"}},
        {"back to empty", {"Combo x 2", ""}, {"Combo x 2", ""}},
    };
    for (const TextCase& c : cases) {
        UILabel& label = scene.CreateObject("ScoreLabel").AddComponent<UILabel>();
        for (const std::string& text : c.texts) {
            label.SetText(text);
        }
        std::vector<nlohmann::json> expected;
        for (const std::string& text : c.traced) {
            expected.push_back({{"name", "ScoreLabel"}, {"text", text}});
        }
        // The labels share one name, so a case can match only if Take returns the records made
        // since the previous call and leaves out those of earlier cases.
        EXPECT_EQ(Take("label"), expected) << c.scenario;
        EXPECT_EQ(label.text(), c.texts.back()) << c.scenario;
    }
}
} // namespace
