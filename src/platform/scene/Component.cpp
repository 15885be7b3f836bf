#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/event/Dispatch.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

Component::Component(const Component& other)
    : operations_(other.operations_), enabled_(other.enabled_), hasUpdate_(other.hasUpdate_),
      hasLateUpdate_(other.hasLateUpdate_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    enabled_ = value;
    RefreshLive();
}

void Component::RefreshLive() {
    if (isDestroyed() || owner_ == nullptr) {
        return;
    }
    if (owner_->activeInHierarchy() && !awoken_) {
        awoken_ = true;
        Dispatch("Awake", [this] { Awake(); });
        if (destroyed_) {
            return;
        }
    }
    bool live = owner_->activeInHierarchy() && enabled_;
    if (live == live_) {
        return;
    }
    live_ = live;
    if (live) {
        Dispatch("OnEnable", [this] { OnEnable(); });
        if (!started_) {
            owner_->scene().RequestStart(*this);
        }
    } else {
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

bool Component::HasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [name](const Operation& op) { return op.name == name; });
}

bool Component::CallByName(std::string_view name) {
    auto it = std::find_if(operations_.begin(), operations_.end(),
                           [name](const Operation& op) { return op.name == name; });
    if (it == operations_.end()) {
        Debug::LogError("no operation named " + std::string(name) + " on " + owner_->name());
        return false;
    }
    auto run = it->run;
    Dispatch(name, [&] { run(*this); });
    return true;
}
