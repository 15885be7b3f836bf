#include "platform/ui/UIDrawList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {
float WorldAngle(const Transform& transform) {
    const glm::mat4& m = transform.localToWorld();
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
    item.color.a = widget.finalAlpha();
    return widget.Describe(item);
}
} // namespace

std::vector<UIDrawItem> UIDrawList::Collect(const Scene& scene) {
    std::vector<UIDrawItem> items;
    scene.ForEachObject([&items](GameObject& object) {
        for (const auto& component : object.components()) {
            const auto* widget = dynamic_cast<const Widget*>(component.get());
            UIDrawItem item;
            if (widget != nullptr && Describe(*widget, item)) {
                items.push_back(std::move(item));
            }
        }
    });
    std::sort(items.begin(), items.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        return b.widget->DrawsAbove(*a.widget);
    });
    return items;
}
