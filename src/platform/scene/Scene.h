#pragma once

#include "platform/scene/CloneMap.h"
#include "platform/scene/Coasting.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/UpdateList.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Owns the tree of objects and runs their lifecycle. Destroys are queued and applied at
// one point of the frame, so a callback may destroy what it is iterating.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy; the copy is named after the original with "(Clone)" appended and keeps
    // the original's local transform under its new parent.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    // One component, at the end of the frame; from now on lookups pass it by and its
    // pending work is dropped.
    void Destroy(Component& component);

    // A number no transform of this scene has had for its world matrix.
    std::uint64_t NextWorldVersion() { return ++lastWorldVersion_; }

    // An inactive holder for templates: what lives under it is never awake.
    GameObject& templates() { return *templates_; }

    // The first object with that name that is active in the hierarchy.
    GameObject* Find(std::string_view name) const;
    // The first active and enabled component of the type, depth first in creation order;
    // also one still in its Awake.
    template <class T> T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](GameObject& obj) {
            if (found == nullptr && obj.activeInHierarchy()) {
                for (const auto& c : obj.components()) {
                    if (auto* typed = ComponentCast<T>(*c);
                        typed && c->enabled() && !c->isDestroyed()) {
                        found = typed;
                        break;
                    }
                }
            }
        });
        return found;
    }

    // The first component of the type that is not destroyed, also on an inactive object or
    // disabled, outside the templates.
    template <class T> T* FindAnyObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](GameObject& obj) {
            if (found == nullptr && !IsTemplate(obj)) {
                found = obj.GetComponent<T>();
            }
        });
        return found;
    }

    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    const ChildList& roots() const { return roots_; }

    // Frame phases, in the order the engine runs them. Held is read before each callback;
    // once it is true the walk stops, and what it did not reach waits for a later frame.
    void RunStarts(const bool& held);
    void RunUpdates(const bool& held);
    void RunLateUpdates(const bool& held);
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);

    void SetTime(double now) { now_ = now; }
    double time() const { return now_; }

    // Told before a component with delayed calls or service callbacks waiting is freed, so
    // that work can be dropped.
    std::function<void(Component&)> onComponentDestroyed;
    std::function<void(GameObject&)> onObjectDestroyed;

private:
    friend class GameObject;
    friend class Component;

    struct PendingDestroy {
        GameObject* object;
        double due;
    };

    void Register(Component& component);
    // Lists or unlists a component that went live or stopped being so, or that joins or leaves
    // the update phase; only one with an Update or a LateUpdate is ever listed.
    void Relist(Component& component);
    void RequestStart(Component& component);
    // Destroys the objects whose time has come; true when there were any.
    bool DestroyDue();
    void DestroyNow(GameObject& object);
    void TearDown(GameObject& object);
    void Retire(Component& component);
    void DestroyDoomedComponents();
    bool IsTemplate(const GameObject& object) const;
    // What one Instantiate gathers: each copied object by its original, and the copied
    // components that point at objects and must be pointed into the copy.
    struct CloneWork {
        CloneMap map;
        std::vector<Component*> remapping;
    };

    std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneWork& work);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

    ChildList roots_;
    GameObject* templates_ = nullptr;
    std::vector<Component*> starting_;
    std::vector<Component*> startBatch_;
    UpdateList updaters_;
    UpdateList lateUpdaters_;
    Coasting coasting_;
    std::uint64_t registered_ = 0;
    std::uint64_t lastWorldVersion_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    // No pending destroy is due before this; a due time this near now counts as come.
    double nextDue_ = std::numeric_limits<double>::infinity();
    static constexpr double kDueSlack = 1e-9;
    std::vector<Component*> doomed_;
    // Lent to one Instantiate at a time; a nested one makes its own.
    CloneWork cloneWork_;
    double now_ = 0.0;
    bool tearingDown_ = false;
};
