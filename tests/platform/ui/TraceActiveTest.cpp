/*
 * Checks which changes of an object's visibility leave a record in the trace. A record holds the
 * object's name and whether it became active, and follows the object's state in the whole tree,
 * not the component's own switch. Some tests call Take after the setup to drop earlier records, so
 * that only what follows is compared.
 */
#include "platform/ui/TraceActive.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

#include <vector>

namespace {
class TraceActiveTest : public UiTestScene {
protected:
    static nlohmann::json Active(const char* name, bool value) {
        return {{"name", name}, {"value", value}};
    }
};

using Records = std::vector<nlohmann::json>;

TEST_F(TraceActiveTest, AddingToAnActiveObjectRecordsShownAtOnce) {
    scene.CreateObject("PlayBtn").AddComponent<TraceActive>();
    EXPECT_EQ(Take("active"), Records{Active("PlayBtn", true)});
}

TEST_F(TraceActiveTest, ShowingAndHidingThroughAParentIsRecorded) {
    GameObject& screen = scene.CreateObject("LevelFailScreen");
    // Hidden first, so that adding the component below records nothing.
    screen.SetActive(false);
    scene.CreateObject("RestartBtn", &screen).AddComponent<TraceActive>();
    EXPECT_EQ(Take("active"), Records{});
    screen.SetActive(true);
    screen.SetActive(false);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Take("active"), (Records{Active("RestartBtn", true), Active("RestartBtn", false)}));
}

TEST_F(TraceActiveTest, OwnObjectHiddenAndShownAgainIsRecordedEachTime) {
    GameObject& badge = scene.CreateObject("notifObj");
    badge.AddComponent<TraceActive>();
    Take("active");
    badge.SetActive(false);
    // Already hidden, so this call must add no record.
    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_EQ(Take("active"), (Records{Active("notifObj", false), Active("notifObj", true)}));
}

TEST_F(TraceActiveTest, SwitchingTheComponentOffAndOnRecordsNothing) {
    TraceActive& tracer = scene.CreateObject("GDPRBtn").AddComponent<TraceActive>();
    Take("active");
    tracer.SetEnabled(false);
    tracer.SetEnabled(true);
    EXPECT_EQ(Take("active"), Records{});
}

TEST_F(TraceActiveTest, DestroyingTheObjectRecordsNothing) {
    GameObject& dialog = scene.CreateObject("RateBox");
    dialog.AddComponent<TraceActive>();
    Take("active");
    scene.Destroy(dialog);
    // The step gives the destruction a frame to finish.
    Step();
    EXPECT_EQ(Take("active"), Records{});
}
} // namespace
