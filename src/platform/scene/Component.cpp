/*
 * Keeps live_ in step with the enabled flag and the object's activity, and fires the callbacks
 * that go with each change. RefreshLive is where this happens; the scene is told through Relist
 * and RequestStart, while delayed calls go to the engine's scheduler. Coasting works through the
 * scene's log of walks, and operations called by name sit in a table that copies share until one
 * adds to it.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/event/Dispatch.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    enabled_ = value;
    RefreshLive();
}

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) {
        return;
    }
    updating_ = updating;
    // Out of play the flag is only stored; RefreshLive relists the component when it goes live.
    if (owner_ != nullptr && live_ && overrides_.update) {
        owner_->scene().Relist(*this);
    }
}

void Component::SetLateUpdating(bool updating) {
    if (lateUpdating_ == updating) {
        return;
    }
    lateUpdating_ = updating;
    if (owner_ != nullptr && live_ && overrides_.lateUpdate) {
        owner_->scene().Relist(*this);
    }
}

void Component::Coast() {
    SetUpdating(false);
    owner_->scene().coasting_.Add(*this);
}

void Component::StopCoasting() {
    Coasting& coasting = owner_->scene().coasting_;
    // Missed finds the log entry through the coast slot, so it has to be read before Remove clears
    // that.
    MakeUpUpdates(coasting.Missed(*this));
    coasting.Remove(*this);
    SetUpdating(true);
}

std::span<const double> Component::MissedUpdates() const {
    return coasting() ? owner_->scene().coasting_.Missed(*this) : std::span<const double>();
}

void Component::MakeUpMissed() {
    Coasting& coasting = owner_->scene().coasting_;
    MakeUpUpdates(coasting.Missed(*this));
    coasting.MadeUp(*this);
}

void Component::RefreshLive() {
    if (isDestroyed() || owner_ == nullptr) {
        return;
    }
    // Awake asks only for an active object, so a disabled component gets it too. The flag is set
    // first, so a SetEnabled inside Awake does not run it again.
    if (owner_->activeInHierarchy() && !awoken_) {
        awoken_ = true;
        if (overrides_.awake) {
            Dispatch("Awake", [this] { Awake(); });
            if (destroyed_) {
                return;
            }
        }
    }
    // Read after Awake, which may have changed enabled_; a nested call may even have set live_
    // already, and then nothing is left to do.
    bool live = owner_->activeInHierarchy() && enabled_;
    if (live == live_) {
        return;
    }
    if (!live) {
        // Done while live_ still holds, so OnDisable finds the state brought up to date.
        CatchUp();
    }
    live_ = live;
    if (overrides_.update || overrides_.lateUpdate) {
        owner_->scene().Relist(*this);
    }
    if (live) {
        if (overrides_.onEnable) {
            Dispatch("OnEnable", [this] { OnEnable(); });
        }
        // Only a Start, an Update or a LateUpdate waits for the start.
        if (!started_ && (overrides_.start || overrides_.update || overrides_.lateUpdate)) {
            owner_->scene().RequestStart(*this);
        }
    } else if (overrides_.onDisable) {
        Dispatch("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    Engine& engine = Engine::Current();
    engine.scheduler().Post(*this, std::string(name), engine.clock().time() + delaySeconds);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Current().scheduler().Cancel(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().scheduler().IsPending(*this, name);
}

void Component::AddOperation(std::string name, Method run) {
    if (!operations_) {
        operations_ = std::make_shared<OperationTable>();
    } else if (operations_.use_count() > 1) {
        // The hold CallByName takes counts as a share too, so an operation that defines another
        // writes to a fresh table.
        operations_ = std::make_shared<OperationTable>(*operations_);
    }
    operations_->push_back({std::move(name), run});
}

const Component::Operation* Component::FindOperation(std::string_view name) const {
    if (!operations_) {
        return nullptr;
    }
    // The first match wins, so a second operation of the same name is not reached.
    auto it = std::find_if(operations_->begin(), operations_->end(),
                           [name](const Operation& op) { return op.name == name; });
    return it != operations_->end() ? &*it : nullptr;
}

bool Component::HasOperation(std::string_view name) const {
    return FindOperation(name) != nullptr;
}

// The table is held for the call: the operation may define further ones.
bool Component::CallByName(std::string_view name) {
    std::shared_ptr<OperationTable> held = operations_;
    const Operation* op = FindOperation(name);
    if (op == nullptr) {
        Debug::LogError("no operation named " + std::string(name) + " on " + owner_->name());
        return false;
    }
    const Method run = op->run;
    Dispatch(name, [&] { (this->*run)(); });
    return true;
}
