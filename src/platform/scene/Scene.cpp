#include "platform/scene/Scene.h"

#include "platform/event/Dispatch.h"

#include <algorithm>
#include <limits>

namespace {
// A template, so the scene's own walks (a copy, a teardown) call their visit directly.
template <class Visit> void VisitTree(GameObject& object, const Visit& visit) {
    visit(object);
    // The count is read again each turn, so children added by the visit are visited as well.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        VisitTree(*object.GetChild(i), visit);
    }
}
} // namespace

Scene::Scene() {
    templates_ = &CreateObject("Templates");
    // Whatever is placed under this object is inactive in the hierarchy, so templates get no Awake
    // or updates.
    templates_->SetActive(false);
}

// By index: an OnDestroy may still create objects, which are torn down in their turn. Nothing
// starts any more, so the queue of starts goes at once, not one component at a time.
Scene::~Scene() {
    tearingDown_ = true;
    starting_.clear();
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        TearDown(*roots_[i]);
    }
    roots_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent != nullptr) {
        parent->AdoptChild(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Pre-order, each object's components before its children, which is the order their
// references are remapped in.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, CloneWork& work) {
    std::unique_ptr<GameObject> copy(new GameObject(*this, original));
    work.map.Add(&original, copy.get());
    for (const auto& component : original.components_) {
        if (component->isDestroyed()) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        cloned->owner_ = copy.get();
        Register(*cloned);
        if (cloned->overrides_.remapReferences) {
            work.remapping.push_back(cloned.get());
        }
        copy->components_.Append(std::move(cloned));
    }
    if (!original.children_.empty()) {
        copy->children_.reserve(original.children_.size());
        for (const auto& child : original.children_) {
            copy->AdoptChild(CloneTree(*child, work));
        }
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneWork work = std::move(cloneWork_);
    work.map.Clear();
    work.remapping.clear();
    std::unique_ptr<GameObject> copy = CloneTree(original, work);
    copy->name_ = original.CloneName();
    if (!work.remapping.empty()) {
        work.map.Seal();
        for (Component* component : work.remapping) {
            component->RemapReferences(work.map);
        }
    }
    cloneWork_ = std::move(work);
    GameObject& ref = *copy;
    if (parent != nullptr) {
        parent->AdoptChild(std::move(copy));
    } else {
        AdoptRoot(std::move(copy));
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

// An object already torn down (its own OnDestroy, or a descendant's, asking again) is
// freed by the destroy in progress and must not be queued a second time.
void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (tearingDown_ || &object == templates_ || object.destroyed_) {
        return;
    }
    ++object.destroysQueued_;
    const double due = now_ + std::max(0.0f, delaySeconds);
    pendingDestroys_.push_back({&object, due});
    nextDue_ = std::min(nextDue_, due);
}

void Scene::Destroy(Component& component) {
    if (tearingDown_ || component.isDestroyed()) {
        return;
    }
    component.CatchUp();
    component.doomed_ = true;
    if (onComponentDestroyed && component.HasOutsideWork()) {
        onComponentDestroyed(component);
    }
    doomed_.push_back(&component);
}

bool Scene::IsTemplate(const GameObject& object) const {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (up == templates_) {
            return true;
        }
    }
    return false;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    // The walk cannot be stopped early, so found is tested to keep the first match, parents before
    // children.
    ForEachObject([&](GameObject& object) {
        if (found == nullptr && object.activeInHierarchy() && object.name() == name) {
            found = &object;
        }
    });
    return found;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        VisitTree(*roots_[i], visit);
    }
}

void Scene::Register(Component& component) {
    // Numbers only grow and stay with the component, so one disabled and enabled again returns to
    // its old place.
    component.order_ = registered_++;
}

void Scene::Relist(Component& component) {
    if (component.live_) {
        if (component.overrides_.update && component.updating_) {
            updaters_.Add(component, component.order_);
        } else if (component.overrides_.update) {
            updaters_.Remove(component, component.order_);
        }
        if (component.overrides_.lateUpdate && component.lateUpdating_) {
            lateUpdaters_.Add(component, component.order_);
        } else if (component.overrides_.lateUpdate) {
            lateUpdaters_.Remove(component, component.order_);
        }
        return;
    }
    if (component.overrides_.update) {
        updaters_.Remove(component, component.order_);
    }
    if (component.overrides_.lateUpdate) {
        lateUpdaters_.Remove(component, component.order_);
    }
}

void Scene::RequestStart(Component& component) {
    // Counted so that Retire searches the queue only for components that are in it.
    ++component.startsQueued_;
    starting_.push_back(&component);
}

// Both lists keep their capacity from frame to frame, so a burst of new objects (a whole
// track) grows them once rather than at every level start. A held walk puts what it did not
// reach back at the head of the queue.
void Scene::RunStarts(const bool& held) {
    if (starting_.empty()) {
        return;
    }
    startBatch_.swap(starting_);
    starting_.clear();
    std::size_t next = 0;
    for (; next < startBatch_.size() && !held; ++next) {
        Component* c = startBatch_[next];
        if (c == nullptr) {
            continue;
        }
        --c->startsQueued_;
        if (!c->isDestroyed() && c->live_ && !c->started_) {
            c->started_ = true;
            if (c->overrides_.start) {
                Dispatch("Start", [c] { c->Start(); });
            }
        }
    }
    starting_.insert(starting_.begin(), startBatch_.begin() + static_cast<std::ptrdiff_t>(next),
                     startBatch_.end());
    startBatch_.clear();
}

// Components registered during the walk wait for the next frame.
void Scene::RunUpdates(const bool& held) {
    coasting_.BeginWalk(now_);
    updaters_.ForEach(registered_, [this, &held](Component& c) {
        if (held) {
            return;
        }
        coasting_.Reach(c.order_);
        if (c.started_ && !c.doomed_) {
            Dispatch("Update", [&c] { c.Update(); });
        }
    });
    coasting_.EndWalk(held);
}

void Scene::RunLateUpdates(const bool& held) {
    lateUpdaters_.ForEach(registered_, [&held](Component& c) {
        if (c.started_ && !c.doomed_ && !held) {
            Dispatch("LateUpdate", [&c] { c.LateUpdate(); });
        }
    });
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachObject([paused](GameObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            // Does not ask for started_, so this call can come before Start.
            if (c->live_) {
                Dispatch("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
            }
        }
    });
}

void Scene::ProcessDestroys() {
    bool destroyedAny = !doomed_.empty();
    DestroyDoomedComponents();
    if (nextDue_ <= now_ + kDueSlack) {
        destroyedAny = DestroyDue() || destroyedAny;
    }
    updaters_.Compact();
    lateUpdaters_.Compact();
    if (destroyedAny) {
        std::erase(starting_, nullptr);
    }
}

// In the order asked for, those asked for meanwhile included; the time stands still, so one
// pass finds every due one, and the entries dropped on the way are closed up after it.
bool Scene::DestroyDue() {
    bool destroyedAny = false;
    double next = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        GameObject* object = pendingDestroys_[i].object;
        if (object == nullptr) {
            continue;
        }
        if (pendingDestroys_[i].due > now_ + kDueSlack) {
            next = std::min(next, pendingDestroys_[i].due);
            continue;
        }
        pendingDestroys_[i].object = nullptr;
        --object->destroysQueued_;
        DestroyNow(*object);
        destroyedAny = true;
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.object == nullptr; });
    nextDue_ = next;
    return destroyedAny;
}

void Scene::DestroyNow(GameObject& object) {
    // Runs while the object is still linked, so its callbacks can use the parent. Dropping the
    // pointer returned by the detach then frees the subtree.
    TearDown(object);
    if (object.parent_ != nullptr) {
        object.parent_->DetachChild(object);
    } else {
        DetachRoot(object);
    }
}

// Disables and destroys every component of the subtree and forgets all pending work that
// refers to it; the memory is freed by the caller when it drops the subtree.
void Scene::TearDown(GameObject& object) {
    VisitTree(object, [this](GameObject& node) {
        for (auto& component : node.components_) {
            Retire(*component);
        }
        if (onObjectDestroyed) {
            onObjectDestroyed(node);
        }
        node.destroyed_ = true;
        node.activeInHierarchy_ = false;
        if (node.destroysQueued_ > 0) {
            for (PendingDestroy& pending : pendingDestroys_) {
                if (pending.object == &node) {
                    pending.object = nullptr;
                }
            }
            node.destroysQueued_ = 0;
        }
    });
}

// Disables and destroys the component and forgets all pending work that refers to it.
void Scene::Retire(Component& component) {
    Component* c = &component;
    if (c->live_) {
        c->CatchUp();
        c->live_ = false;
        if (c->overrides_.update || c->overrides_.lateUpdate) {
            Relist(*c);
        }
        if (c->overrides_.onDisable) {
            Dispatch("OnDisable", [c] { c->OnDisable(); });
        }
    }
    if (c->awoken_ && c->overrides_.onDestroy) {
        Dispatch("OnDestroy", [c] { c->OnDestroy(); });
    }
    c->destroyed_ = true;
    if (onComponentDestroyed && c->HasOutsideWork()) {
        onComponentDestroyed(*c);
    }
    if (c->startsQueued_ > 0) {
        std::replace(starting_.begin(), starting_.end(), c, static_cast<Component*>(nullptr));
    }
    if (c->doomed_) {
        std::erase(doomed_, c);
    }
}

// By index: an OnDestroy may doom further components, which go in the same pass.
void Scene::DestroyDoomedComponents() {
    while (!doomed_.empty()) {
        Component* c = doomed_.front();
        Retire(*c);
        c->owner_->components_.Erase(*c);
    }
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    std::unique_ptr<GameObject> owned = roots_.Remove(object);
    if (owned) {
        owned->isRoot_ = false;
    }
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->isRoot_ = true;
    object->parent_ = nullptr;
    roots_.Append(std::move(object));
}
