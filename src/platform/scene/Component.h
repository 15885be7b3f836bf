#pragma once

#include "platform/scene/BlockPool.h"
#include "platform/scene/DerivedClasses.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class GameObject;
class Transform;
class BoxCollider;
class CloneMap;
class Scene;

// Which of the callbacks a class of component overrides. The scene calls only those: the
// others do nothing, and a track of tiles has thousands of components that override none.
struct ComponentCallbacks {
    bool awake : 1 = true;
    bool onEnable : 1 = true;
    bool start : 1 = true;
    bool update : 1 = true;
    bool lateUpdate : 1 = true;
    bool onDisable : 1 = true;
    bool onDestroy : 1 = true;
    bool remapReferences : 1 = true;
};

// Something that hangs on a GameObject and receives the engine's callbacks. It runs only
// while it is enabled and its object is active in the hierarchy; OnEnable/OnDisable fire
// on every change of that. Derive through Cloneable<T>.
class Component {
public:
    Component() = default;
    // A copy keeps what its original was made with, not where it stands in the scene.
    Component(const Component& other)
        : operations_(other.operations_), enabled_(other.enabled_), overrides_(other.overrides_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        BlockPool::Give(block, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // The unsized form: clang declares the sized global ones only with -fsized-deallocation.
    static void operator delete(void* block, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_ && !doomed_; }
    // Also true from the moment a destroy is asked for, though it is applied at the end of
    // the frame.
    bool isDestroyed() const { return destroyed_ || doomed_; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // After Instantiate: point references to objects inside the copied tree at the copies.
    virtual void RemapReferences(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(BoxCollider&) {}
    virtual void OnApplicationPause(bool) {}

    // Delayed calls by operation name. Invoking a name twice schedules two calls; calls of
    // a destroyed component are dropped.
    void Invoke(std::string_view name, float delaySeconds);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    // Runs the operation registered under name now; false when there is none.
    bool CallByName(std::string_view name);
    bool HasOperation(std::string_view name) const;

protected:
    template <class T> void Define(std::string name, void (T::*method)()) {
        AddOperation(std::move(name), static_cast<Method>(method));
    }
    // A component whose Update (LateUpdate) has nothing to do may leave that phase until it
    // has, and come back at its old place; it is in both from the start.
    void SetUpdating(bool updating);
    void SetLateUpdating(bool updating);

    // A component whose Update only carries its own state forward with the frame's time may
    // coast: it leaves the update phase, and the Updates it misses are made up later, when its
    // state is needed, by MakeUpUpdates with the time of each frame whose update walk passed
    // its place unheld meanwhile, oldest first. Call Coast at the end of its Update. CatchUp
    // makes them up and brings it back to the update phase (to its place in a walk under way
    // that has not passed it yet); so does the component's going out of play (disabled,
    // inactive, destroyed). The scene also has it make them up, coasting on, when it has kept
    // many frames for it.
    void Coast();
    void CatchUp() {
        if (coasting()) {
            StopCoasting();
        }
    }
    bool coasting() const { return coastSlot_ != kNotCoasting; }
    // The times MakeUpUpdates would be given now, for a look at the state as made up.
    std::span<const double> MissedUpdates() const;
    virtual void MakeUpUpdates(std::span<const double>) {}

private:
    friend class Coasting;
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    friend class SdkCallbacks;

    using Method = void (Component::*)();
    struct Operation {
        std::string name;
        Method run;
    };
    using OperationTable = std::vector<Operation>;

    // Delayed calls or service callbacks of it are waiting somewhere outside the scene.
    bool HasOutsideWork() const { return callsQueued_ > 0 || boundToServices_; }
    void AddOperation(std::string name, Method run);
    const Operation* FindOperation(std::string_view name) const;
    void RefreshLive();
    // Makes up what it missed and coasts on.
    void MakeUpMissed();
    // Inline above because nearly every component torn down never coasted.
    void StopCoasting();

    GameObject* owner_ = nullptr;
    // Shared by every copy of this component; copied only when a copy defines more.
    std::shared_ptr<OperationTable> operations_;
    // Its place among the components the scene has registered, which is where it runs.
    std::uint64_t order_ = 0;
    // Entries in the scene's start queue; most components leave it before they are destroyed.
    std::uint32_t startsQueued_ = 0;
    // Its delayed calls waiting in the scheduler; most components have none when destroyed.
    mutable std::uint32_t callsQueued_ = 0;
    // While it coasts, its place in the scene's list of coasters.
    static constexpr std::uint32_t kNotCoasting = ~std::uint32_t{0};
    std::uint32_t coastSlot_ = kNotCoasting;
    // The flags last, so a kind of component may put a small member of its own in the room
    // left after them.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool doomed_ = false;
    ComponentCallbacks overrides_;
    bool updating_ = true;
    bool lateUpdating_ = true;
    // Whether the outside services were ever handed a callback of it; few ever are.
    mutable bool boundToServices_ = false;
};

// Whether the component is of exactly the class T. Each class has one type_info object in the
// running program (the media module uses the program's own), so comparing addresses suffices;
// comparing type_info objects themselves compares their names when the addresses differ.
template <class T> bool IsExactly(const Component& component) {
    return &typeid(component) == &typeid(T);
}

// The component as a T, or null. A final class can only be itself.
template <class T> T* ComponentCast(Component& component) {
    if (IsExactly<T>(component)) {
        return static_cast<T*>(&component);
    }
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        return DerivedClasses::Check<T>(typeid(component), component) ? static_cast<T*>(&component)
                                                                      : nullptr;
    }
}

// Instantiate copies components through the base; this writes each kind's typed Clone once.
// Base is Component or an engine class derived from it (a widget kind, a tween kind).
template <class T, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};
