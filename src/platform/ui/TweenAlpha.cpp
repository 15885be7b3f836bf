#include "platform/ui/TweenAlpha.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

void TweenAlpha::Show(float factor) {
    if (FindTarget().kind == Kind::Text && !Engine::Current().drawn()) {
        return;
    }
    UITweener::Show(factor);
}

void TweenAlpha::Apply(float easedFactor) {
    float value = Lerp(from, to, easedFactor);
    const Target& target = FindTarget();
    switch (target.kind) {
    case Kind::Widget:
        static_cast<Widget*>(target.component)->alpha = value;
        break;
    case Kind::Text:
        static_cast<TextMesh*>(target.component)->alpha = value;
        break;
    case Kind::Mesh: {
        Material& own = static_cast<MeshRenderer*>(target.component)->material();
        Color colour = own.color();
        colour.a = value;
        own.SetColor(colour);
        break;
    }
    case Kind::Panel:
        static_cast<UIPanel*>(target.component)->alpha = value;
        break;
    case Kind::None:
        break;
    }
}

// Components are only ever appended, so the same count and the same last one mean the same
// list, apart from ones destroyed meanwhile, which the target may be. The list holds this
// tween, so it is never empty and a fresh target never matches.
const TweenAlpha::Target& TweenAlpha::FindTarget() {
    const auto& components = gameObject().components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    const bool same = target_.count == components.size() && target_.last == last &&
                      (target_.component == nullptr || !target_.component->isDestroyed());
    if (same) {
        return target_;
    }
    target_ = {Kind::None, nullptr, components.size(), last};
    const GameObject& object = gameObject();
    if (Widget* widget = object.GetComponent<Widget>()) {
        target_ = {Kind::Widget, widget, target_.count, last};
    } else if (TextMesh* text = object.GetComponent<TextMesh>()) {
        target_ = {Kind::Text, text, target_.count, last};
    } else if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) {
        target_ = {Kind::Mesh, renderer, target_.count, last};
    } else if (UIPanel* panel = object.GetComponent<UIPanel>()) {
        target_ = {Kind::Panel, panel, target_.count, last};
    }
    return target_;
}
