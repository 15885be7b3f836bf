/*
 * Turns a JSON description of a screen into scene objects. A caller creates a root, registers the
 * components its controls may call, then has the children built: Build makes one object with the
 * parts its node asks for and calls BuildChildren for the level below, so the two recurse down the
 * tree. Two tables are kept along the way: targets_ maps a name to the component that buttons and
 * tweens call, and nodes_ remembers the node an object came from, so that a failed search is
 * reported at its place in the content.
 */
#include "assembly/UiLayout.h"

#include "assembly/ContentChoice.h"
#include "fx/LightDark_Element.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TraceActive.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEntrance.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "ui/GameHUD.h"

#include <array>
#include <functional>
#include <utility>

namespace {
// Reads a pair of numbers that both lie within min and max, ends included. The key must be
// present, as at throws without it, so callers test for it first. The checks run from shape to
// value: anything but an array of two numbers is turned down before a number is read.
glm::vec2 Vec2(const ContentReader& node, const std::string& key, float min, float max) {
    const nlohmann::json& field = node.node().at(key);
    bool ok = field.is_array() && field.size() == 2 && field[0].is_number() &&
              field[1].is_number() && field[0].get<float>() >= min &&
              field[0].get<float>() <= max && field[1].get<float>() >= min &&
              field[1].get<float>() <= max;
    if (!ok) {
        node.Fail(key, "[x, y] numbers from " + std::to_string(static_cast<int>(min)) + " to " +
                           std::to_string(static_cast<int>(max)));
    }
    return {field[0].get<float>(), field[1].get<float>()};
}

constexpr std::array<std::pair<const char*, TextAlignment>, 3> kAlignments = {
    {{"left", TextAlignment::Left},
     {"center", TextAlignment::Center},
     {"right", TextAlignment::Right}}};
constexpr std::array<std::pair<const char*, FillDirection>, 3> kFills = {
    {{"horizontal", FillDirection::Horizontal},
     {"vertical", FillDirection::Vertical},
     {"radial", FillDirection::Radial360}}};

constexpr std::array<std::pair<const char*, UIAnchor::Edge>, 2> kEdges = {
    {{"top", UIAnchor::Edge::Top}, {"bottom", UIAnchor::Edge::Bottom}}};

// Limits positions and anchor distances to 5000 either way, and sizes to between 0 and 5000.
constexpr float kCanvasReach = 5000.0f;

// The first match wins, in the order label, sprite, texture: a node with both a label and a sprite
// becomes a label. With none of them it gets a bare Widget, which still gives a button or a modal
// screen its area.
Widget& AddWidgetKind(const ContentReader& node, GameObject& object) {
    if (node.Has("label")) {
        const ContentReader settings = node.Child("label");
        UILabel& label = object.AddComponent<UILabel>();
        label.SetText(settings.Has("text") ? settings.String("text") : "");
        label.fontSize = settings.Float("fontSize", 4.0f, 1000.0f);
        label.alignment = Choice(settings, "align", kAlignments, TextAlignment::Center);
        if (settings.Has("outline")) {
            const ContentReader outline = settings.Child("outline");
            label.outlineColor = outline.Rgba8("rgba");
            label.outlineWidth = outline.Float("width", 0.0f, 20.0f);
        }
        return label;
    }
    if (node.Has("sprite")) {
        const ContentReader settings = node.Child("sprite");
        UISprite& sprite = object.AddComponent<UISprite>();
        sprite.iconSet = settings.String("iconSet");
        sprite.SetSpriteName(settings.String("name"));
        sprite.fillDirection = Choice(settings, "fill", kFills, FillDirection::Horizontal);
        sprite.invertFill = settings.Has("invert") && settings.Bool("invert");
        return sprite;
    }
    if (node.Has("texture")) {
        UITexture& texture = object.AddComponent<UITexture>();
        texture.textureName = node.String("texture");
        return texture;
    }
    return object.AddComponent<Widget>();
}

// Size alone decides: a node with a label but no size gets no widget, and its label is not read.
bool HasWidget(const ContentReader& node) {
    return node.Has("size");
}
} // namespace

// The root comes back switched off and without children, so the caller can add components and
// register targets before calling BuildChildren, which needs them.
GameObject& UiLayout::CreateRoot(const std::string& name, const ContentReader& node) {
    GameObject& root = scene_.CreateObject(name);
    root.SetActive(false);
    root.AddComponent<TraceActive>();
    AddEntrance(node, root);
    nodes_.emplace(&root, node);
    return root;
}

// "entrance": true on a screen that comes up on its own: it comes in, and holds its taps a
// moment, each time it shows.
void UiLayout::AddEntrance(const ContentReader& node, GameObject& root) const {
    if (node.Has("entrance") && node.Bool("entrance")) {
        root.AddComponent<UIPanel>();
        root.AddComponent<UIEntrance>();
    }
}

// Keeps a pointer without owning the component, which has to live as long as the controls bound to
// it. A second call with the same name replaces the first, but only for controls built afterwards,
// since each looks up its target once, while being built.
void UiLayout::AddTarget(const std::string& name, Component& target) {
    targets_[name] = &target;
}

void UiLayout::BuildChildren(const ContentReader& node, GameObject& parent) {
    if (!node.Has("children")) {
        return;
    }
    for (const ContentReader& child : node.Elements("children")) {
        Build(child, parent);
    }
}

GameObject& UiLayout::Build(const ContentReader& node, GameObject& parent) {
    GameObject& object = scene_.CreateObject(node.String("name"), &parent);
    // Every object is remembered, not just the roots, because a search can start at any of them:
    // the rate box looks for "Text" under its YesBtn.
    nodes_.emplace(&object, node);
    if (node.Has("pos")) {
        glm::vec2 pos = Vec2(node, "pos", -kCanvasReach, kCanvasReach);
        object.transform().SetLocalPosition({pos.x, pos.y, 0.0f});
    }
    if (node.Has("scale")) {
        object.transform().SetLocalScale(node.Vec3("scale"));
    }
    if (node.Has("anchor")) {
        const ContentReader settings = node.Child("anchor");
        UIAnchor& anchor = object.AddComponent<UIAnchor>();
        anchor.edge = Choice(settings, "edge", kEdges, UIAnchor::Edge::Top);
        anchor.distance = settings.Float("distance", -kCanvasReach, kCanvasReach);
    }
    if (node.Has("rotation")) {
        object.transform().SetLocalEulerAngles({0.0f, 0.0f, node.Float("rotation", -360, 360)});
    }
    // The widget comes before AddModal, which looks for it on the object. The children are built
    // last, after the node's own "active" setting, so their parent may already be switched off by
    // then.
    if (HasWidget(node)) {
        AddWidget(node, object);
        AddLightDark(node, object);
    }
    AddButton(node, object);
    AddModal(node, object);
    AddTweens(node, object);
    if (node.Has("traced") && node.Bool("traced")) {
        object.AddComponent<TraceActive>();
    }
    if (node.Has("active")) {
        object.SetActive(node.Bool("active"));
    }
    BuildChildren(node, object);
    return object;
}

// "modal": true makes the node's widget take every touch landing on it.
void UiLayout::AddModal(const ContentReader& node, GameObject& object) const {
    if (!node.Has("modal") || !node.Bool("modal")) {
        return;
    }
    // A node without a size got no widget from Build, so the error names the size entry, which is
    // what the content lacks.
    if (object.GetComponent<Widget>() == nullptr) {
        node.Fail("size", "a size: a modal screen takes the touches on its widget");
    }
    object.AddComponent<UIModal>();
}

void UiLayout::AddWidget(const ContentReader& node, GameObject& object) const {
    Widget& widget = AddWidgetKind(node, object);
    const glm::vec2 size = Vec2(node, "size", 0.0f, kCanvasReach);
    widget.width = size.x;
    widget.height = size.y;
    if (node.Has("depth")) {
        widget.depth = node.Int("depth", -1000, 1000);
    }
    if (node.Has("rgba")) {
        widget.SetColor(node.Rgba8("rgba"));
    }
    if (node.Has("alpha")) {
        widget.alpha = node.Float("alpha", 0.0f, 1000.0f);
    }
}

// A widget that follows day and night: "lightDark": {"isBG": true or false}.
void UiLayout::AddLightDark(const ContentReader& node, GameObject& object) const {
    if (node.Has("lightDark")) {
        LightDark_Element& element = object.AddComponent<LightDark_Element>();
        element.isBG = node.Child("lightDark").Bool("isBG");
        auto hud = targets_.find("GameHUD");
        // Null when this layout has no GameHUD target or the target is of another type. The
        // consent dialog's layout, for one, registers only GDPR, so widgets there get no HUD.
        element.hud = hud != targets_.end() ? dynamic_cast<GameHUD*>(hud->second) : nullptr;
    }
}

// Buttons are traced: a control appearing or going is something the player sees. "repeat":
// true makes a held button tap again and again.
void UiLayout::AddButton(const ContentReader& node, GameObject& object) const {
    if (!node.Has("button")) {
        return;
    }
    if (!HasWidget(node)) {
        node.Fail("size", "a size: a button's touch area is its widget");
    }
    const ContentReader binding = node.Child("button");
    UIButton& button = object.AddComponent<UIButton>();
    // An invalid_argument from the binding is reported again as a content error, which tells where
    // in the layout the operation is wrong and whose operation was expected.
    try {
        button.Bind(Target(binding), binding.String("operation"));
    } catch (const std::invalid_argument&) {
        binding.Fail("operation", "an operation of " + binding.String("target"));
    }
    button.repeatsWhileHeld = binding.Has("repeat") && binding.Bool("repeat");
    object.AddComponent<TraceActive>();
}

// Tweens wait disabled: enabling one is what plays it.
void UiLayout::AddTweens(const ContentReader& node, GameObject& object) const {
    // The three kinds are independent, so one object may have them all; ReadTweener fills the
    // settings they share.
    if (node.Has("tweenScale")) {
        const ContentReader settings = node.Child("tweenScale");
        TweenScale& tween = object.AddComponent<TweenScale>();
        tween.from = settings.Vec3("from");
        tween.to = settings.Vec3("to");
        ReadTweener(settings, tween);
    }
    if (node.Has("tweenPosition")) {
        const ContentReader settings = node.Child("tweenPosition");
        TweenPosition& tween = object.AddComponent<TweenPosition>();
        tween.from = settings.Vec3("from");
        tween.to = settings.Vec3("to");
        ReadTweener(settings, tween);
    }
    if (node.Has("tweenAlpha")) {
        const ContentReader settings = node.Child("tweenAlpha");
        TweenAlpha& tween = object.AddComponent<TweenAlpha>();
        tween.from = settings.Float("from", 0.0f, 1000.0f);
        tween.to = settings.Float("to", 0.0f, 1000.0f);
        ReadTweener(settings, tween);
    }
}

void UiLayout::ReadTweener(const ContentReader& settings, UITweener& tween) const {
    tween.SetEnabled(settings.Has("enabled") && settings.Bool("enabled"));
    tween.duration = settings.Float("duration", 0.0f, 60.0f);
    if (settings.Has("delay")) {
        tween.delay = settings.Float("delay", 0.0f, 60.0f);
    }
    tween.ease = Choice(settings, "ease", kEases, Ease::Linear);
    tween.style = Choice(settings, "style", kTweenStyles, TweenStyle::Once);
    if (settings.Has("onFinished")) {
        const ContentReader binding = settings.Child("onFinished");
        Component& target = Target(binding);
        const std::string operation = binding.String("operation");
        // Checked now, so that a misspelt operation fails while the layout is read and not when
        // the tween finishes.
        if (!target.HasOperation(operation)) {
            binding.Fail("operation", "an operation of " + binding.String("target"));
        }
        // The name is held by copy, because operation ends with this call. The reference leads to
        // the component itself, not to a local, so it stays good for as long as that component
        // lives.
        tween.onFinished.push_back([&target, operation] { target.CallByName(operation); });
    }
}

Component& UiLayout::Target(const ContentReader& binding) const {
    const std::string name = binding.String("target");
    auto found = targets_.find(name);
    // The dereference below relies on Fail not returning.
    if (found == targets_.end()) {
        binding.Fail("target", "the name of a component that handles UI controls");
    }
    return *found->second;
}

// Searches depth first and returns the first match; the root itself is not considered. A child is
// compared before its own children, and those before the next sibling: if the root has children A
// and X, and A holds another X, the one inside A is returned. A duplicate name therefore hides
// whichever object comes later.
GameObject& UiLayout::Object(GameObject& root, const std::string& name) const {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        // Once found is set, each loop on the way back up stops at this condition, so a later
        // sibling cannot overwrite the result.
        for (std::size_t i = 0; i < object.childCount() && found == nullptr; ++i) {
            GameObject& child = *object.GetChild(i);
            found = child.name() == name ? &child : nullptr;
            if (found == nullptr) {
                visit(child);
            }
        }
    };
    visit(root);
    if (found == nullptr) {
        NodeOf(root).Fail("children", "an object named " + name);
    }
    return *found;
}

// Throws for an object this layout did not create, so the root of a failed search must have come
// from CreateRoot or Build of the same UiLayout for the content error to be reported.
const ContentReader& UiLayout::NodeOf(const GameObject& object) const {
    return nodes_.at(&object);
}
