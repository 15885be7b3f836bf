/*
 * Builds the frame's list of visible widgets in paint order. Each widget on each object of the
 * scene fills in the shared fields here, then its own Describe adds what is particular to its
 * kind. The list is sorted only once it is complete, and the focus mark goes in last.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {
float WorldAngle(const Transform& transform) {
    const glm::mat4& m = transform.localToWorld();
    // The first column is the local x axis in world space; a quarter turn makes it (0, 1), which
    // gives 90 degrees.
    return glm::degrees(std::atan2(m[0][1], m[0][0]));
}

bool Describe(const Widget& widget, UIDrawItem& item) {
    if (!widget.isVisible()) {
        return false;
    }
    item.widget = &widget;
    item.depth = widget.depth;
    item.rect = widget.worldRect();
    item.clip = UIPanel::ClipAbove(widget.gameObject());
    if (item.clip && !item.rect.Overlaps(*item.clip)) {
        return false;
    }
    item.angle = WorldAngle(widget.transform());
    item.color = widget.color();
    // This has to be set before the widget's own Describe, since a label derives its outline's
    // alpha from it.
    item.color.a = widget.finalAlpha();
    return widget.Describe(item);
}

// Warm yellow reads on the white cards and on the night theme alike.
UIDrawItem FocusMark(const UIDrawItem& control) {
    UIDrawItem mark;
    mark.kind = WidgetKind::Sprite;
    mark.depth = control.depth;
    // The margin is added on both sides, so a 100 by 40 control gets a 120 by 60 plate.
    mark.rect = {control.rect.center,
                 control.rect.size + glm::vec2(2.0f * UIDrawList::kFocusMargin)};
    mark.angle = control.angle;
    mark.color = Color::FromBytes(255, 196, 32);
    mark.clip = control.clip;
    mark.iconSet = "ui";
    mark.spriteName = "rounded";
    return mark;
}

void MarkFocus(const Scene& scene, std::vector<UIDrawItem>& items) {
    if (UIRoot::instance == nullptr || &UIRoot::instance->gameObject().scene() != &scene) {
        return;
    }
    const GameObject* focused = UIRoot::instance->focused();
    const auto control = std::find_if(items.begin(), items.end(), [focused](const UIDrawItem& i) {
        return focused != nullptr && i.widget != nullptr && &i.widget->gameObject() == focused;
    });
    if (control != items.end()) {
        // The plate goes in front of the control's entry, so it is painted first. Its widget
        // pointer is null, and the sort's comparison dereferences that pointer, so this step must
        // follow the sort.
        items.insert(control, FocusMark(*control));
    }
}
} // namespace

std::vector<UIDrawItem> UIDrawList::Collect(const Scene& scene) {
    std::vector<UIDrawItem> items;
    scene.ForEachObject([&items](GameObject& object) {
        for (const auto& component : object.components()) {
            const Widget* widget = ComponentCast<Widget>(*component);
            UIDrawItem item;
            if (widget != nullptr && Describe(*widget, item)) {
                items.push_back(std::move(item));
            }
        }
    });
    std::sort(items.begin(), items.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        return b.widget->DrawsAbove(*a.widget);
    });
    MarkFocus(scene, items);
    return items;
}
