#include "platform/ui/TweenAlpha.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

void TweenAlpha::Apply(float easedFactor) {
    float value = Lerp(from, to, easedFactor);
    if (Widget* widget = gameObject().GetComponent<Widget>()) {
        widget->alpha = value;
    } else if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) {
        panel->alpha = value;
    }
}
