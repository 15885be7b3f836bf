#pragma once

#include "platform/scene/BlockPool.h"
#include "platform/scene/ChildList.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/Tag.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class Scene;

// A node of the scene tree. The scene owns it; children are owned by their parent.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        BlockPool::Give(block, size);
    }

    const std::string& name() const { return name_->text; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_.text(); }
    void SetTag(std::string_view tag);
    void SetTag(Tag tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_.text() == tag; }
    bool CompareTag(Tag tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    // Keeps the local transform unless worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), CallbacksOf<T>());
        return ref;
    }

    // Types are compared by address (see ComponentCast), never by name.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) {
                continue;
            }
            if (T* typed = ComponentCast<T>(*c)) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    const ComponentList& components() const { return components_; }
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class ChildList;
    friend class Transform;

    // A callback T inherits from Component itself is one it does not override.
    template <class T> static constexpr ComponentCallbacks CallbacksOf() {
        return {
            .awake = !std::is_same_v<decltype(&T::Awake), decltype(&Component::Awake)>,
            .onEnable = !std::is_same_v<decltype(&T::OnEnable), decltype(&Component::OnEnable)>,
            .start = !std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>,
            .update = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>,
            .lateUpdate =
                !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>,
            .onDisable = !std::is_same_v<decltype(&T::OnDisable), decltype(&Component::OnDisable)>,
            .onDestroy = !std::is_same_v<decltype(&T::OnDestroy), decltype(&Component::OnDestroy)>,
            .remapReferences = !std::is_same_v<decltype(&T::RemapReferences),
                                               decltype(&Component::RemapReferences)>,
        };
    }

    // A name, and the name of copies of what bears it, made when first asked for. Copies share
    // their original's, so copying a tree allocates no text.
    struct Name {
        std::string text;
        mutable std::shared_ptr<const Name> copies;
    };

    // A copy of the original alone: its name, tag, local transform and own active state,
    // without components or children.
    GameObject(Scene& scene, const GameObject& original)
        : scene_(&scene), name_(original.name_), tag_(original.tag_),
          transform_(*this, original.transform_), activeSelf_(original.activeSelf_) {}
    const std::shared_ptr<const Name>& CloneName() const;

    void Attach(std::unique_ptr<Component> component, ComponentCallbacks overrides);
    void RefreshActiveInHierarchy();
    void AdoptChild(std::unique_ptr<GameObject> child) {
        child->parent_ = this;
        children_.Append(std::move(child));
    }
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    Scene* scene_;
    std::shared_ptr<const Name> name_;
    Tag tag_;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
    // Its place among its siblings (or the roots), kept by the list that holds it.
    std::uint32_t slot_ = 0;
    // Entries of this object in the scene's pending destroys.
    std::uint32_t destroysQueued_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool isRoot_ = false;
};
