#include "platform/ui/TweenAlpha.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

void TweenAlpha::Apply(float easedFactor) {
    float value = Lerp(from, to, easedFactor);
    if (Widget* widget = gameObject().GetComponent<Widget>()) {
        widget->alpha = value;
    } else if (TextMesh* text = gameObject().GetComponent<TextMesh>()) {
        text->alpha = value;
    } else if (MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>()) {
        Material& own = renderer->material();
        Color colour = own.color();
        colour.a = value;
        own.SetColor(colour);
    } else if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) {
        panel->alpha = value;
    }
}
