/*
 * Keeps a node's name, tag, active state and place in the tree. A change of its own flag or parent
 * ends in RefreshActiveInHierarchy, which carries the result down to components and children.
 * Ownership moves as a unique_ptr between a parent's child list and the scene's roots.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

#include <algorithm>

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::make_shared<const Name>(Name{std::move(name), nullptr})) {}

// Makes a new Name instead of editing the old one, which copies may share.
void GameObject::SetName(std::string name) {
    name_ = std::make_shared<const Name>(Name{std::move(name), nullptr});
}

void GameObject::SetTag(std::string_view tag) {
    if (tag_.text() != tag) {
        tag_ = Tag(tag);
    }
}

// Made once per Name and kept there: "Car" gives "Car(Clone)", and a copy of that copy
// "Car(Clone)(Clone)".
const std::shared_ptr<const GameObject::Name>& GameObject::CloneName() const {
    if (!name_->copies) {
        name_->copies = std::make_shared<const Name>(Name{name_->text + "(Clone)", nullptr});
    }
    return name_->copies;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

// A node with no parent that is not a root counts as inactive. When the result is unchanged the
// subtree is skipped, since children depend on this flag alone.
void GameObject::RefreshActiveInHierarchy() {
    bool attached = parent_ != nullptr ? parent_->activeInHierarchy_ : isRoot_;
    bool should = activeSelf_ && attached && !destroyed_;
    if (should == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = should;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->RefreshLive();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy();
    }
}

// Takes one name per turn, so "a/b" looks for "a", then "b" under it. The first match is followed
// without backtracking; an empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = std::find_if(node->children_.begin(), node->children_.end(),
                               [head](const auto& child) { return child->name_->text == head; });
        node = it != node->children_.end() ? it->get() : nullptr;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    std::unique_ptr<GameObject> owned = children_.Remove(child);
    if (owned) {
        owned->parent_ = nullptr;
    }
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // Moving under itself or a descendant would make a cycle, so that request is ignored.
    for (GameObject* up = newParent; up != nullptr; up = up->parent_) {
        if (up == this) {
            return;
        }
    }
    // Read before detaching, while the old parent still counts.
    glm::vec3 world = transform_.position();
    std::unique_ptr<GameObject> self =
        parent_ != nullptr ? parent_->DetachChild(*this) : scene_->DetachRoot(*this);
    if (newParent != nullptr) {
        newParent->AdoptChild(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    transform_.MarkWorldDirty();
    if (worldPositionStays) {
        transform_.SetPosition(world);
    }
    RefreshActiveInHierarchy();
}

// The owner, overrides and order number must be set before RefreshLive, as Relist files the
// component by them.
void GameObject::Attach(std::unique_ptr<Component> component, ComponentCallbacks overrides) {
    Component& c = *component;
    c.owner_ = this;
    c.overrides_ = overrides;
    components_.Append(std::move(component));
    scene_->Register(c);
    c.RefreshLive();
}
