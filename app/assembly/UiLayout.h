#pragma once

#include "content/ContentReader.h"
#include "platform/scene/GameObject.h"

#include <map>
#include <string>

class Scene;
class UITweener;

// Builds UI objects from nodes of the content: a name, a place on the canvas (optionally
// held at a distance from its top or bottom edge), at most one widget (label, sprite,
// texture or a bare touch area), a button bound to a handler by name, a modal mark, scale,
// position and alpha tweens, and children; a root may come in with an entrance. Handlers
// are looked up on the targets registered by name before the nodes naming them are built.
class UiLayout {
public:
    explicit UiLayout(Scene& scene) : scene_(scene) {}

    // A scene root named after the node, inactive until the caller has wired it.
    GameObject& CreateRoot(const std::string& name, const ContentReader& node);
    void AddTarget(const std::string& name, Component& target);
    // The node's children, built under parent.
    void BuildChildren(const ContentReader& node, GameObject& parent);

    // The object of that name in root's subtree; a ContentError naming the content's node
    // when there is none.
    GameObject& Object(GameObject& root, const std::string& name) const;
    // Its component of the type, or a ContentError.
    template <class T> T& Get(GameObject& root, const std::string& name) const {
        GameObject& object = Object(root, name);
        if (T* found = object.template GetComponent<T>()) {
            return *found;
        }
        NodeOf(object).Fail("", name + " to be the kind of widget or tween the game uses it as");
    }
    // Points a screen's field at the named object's component of the field's type, or at
    // the object itself for a GameObject field.
    template <class T> void Wire(T*& field, GameObject& root, const std::string& name) const {
        field = &Get<T>(root, name);
    }
    void Wire(GameObject*& field, GameObject& root, const std::string& name) const {
        field = &Object(root, name);
    }

private:
    GameObject& Build(const ContentReader& node, GameObject& parent);
    void AddWidget(const ContentReader& node, GameObject& object) const;
    void AddButton(const ContentReader& node, GameObject& object) const;
    void AddModal(const ContentReader& node, GameObject& object) const;
    void AddEntrance(const ContentReader& node, GameObject& root) const;
    void AddLightDark(const ContentReader& node, GameObject& object) const;
    void AddTweens(const ContentReader& node, GameObject& object) const;
    void ReadTweener(const ContentReader& settings, UITweener& tween) const;
    Component& Target(const ContentReader& binding) const;
    const ContentReader& NodeOf(const GameObject& object) const;

    Scene& scene_;
    std::map<std::string, Component*> targets_;
    std::map<const GameObject*, ContentReader> nodes_;
};
