#include "script/TapControl.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIRoot.h"

namespace {
// Why no object of that name can be tapped, the most telling reason first: the reason of a
// control that is up, then of one that is not (a screen's template), then an object that is
// no control, then nothing visible by that name.
struct Search {
    GameObject* tappable = nullptr;
    std::optional<std::string> controlReason;
    bool reasonOfActive = false;
    bool visibleObject = false;

    void Visit(GameObject& object) {
        UIButton* button = object.GetComponent<UIButton>();
        if (button == nullptr) {
            visibleObject = visibleObject || object.activeInHierarchy();
            return;
        }
        std::optional<std::string> why = button->WhyNotTappable();
        if (!why) {
            why = UIModal::WhyCovered(*button->widget());
        }
        if (!why) {
            tappable = tappable != nullptr ? tappable : &object;
        } else if (!controlReason || (!reasonOfActive && object.activeInHierarchy())) {
            controlReason = why;
            reasonOfActive = object.activeInHierarchy();
        }
    }

    std::string Reason() const {
        if (controlReason) {
            return *controlReason;
        }
        return visibleObject ? "it is not a control" : "no such visible control";
    }
};
} // namespace

std::optional<std::string> TapControl(Engine& engine, const std::string& name) {
    Search search;
    engine.scene().ForEachObject([&](GameObject& object) {
        if (object.name() == name) {
            search.Visit(object);
        }
    });
    if (search.tappable == nullptr) {
        return "cannot tap " + name + ": " + search.Reason();
    }
    if (UIRoot::instance == nullptr) {
        return "cannot tap " + name + ": the scene has no UI root";
    }
    UIRoot::instance->Tap(*search.tappable);
    return std::nullopt;
}
