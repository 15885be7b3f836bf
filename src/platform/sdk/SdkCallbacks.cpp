/*
 * Queued callbacks and their owner share one flag: AliveToken hands it out, DropOwner turns it
 * false, and Run tests it just before each call.
 */
#include "platform/sdk/SdkCallbacks.h"

#include "platform/event/Dispatch.h"
#include "platform/scene/Component.h"

std::shared_ptr<bool> SdkCallbacks::AliveToken(const Component& owner) {
    owner.boundToServices_ = true;
    std::shared_ptr<bool>& token = owners_[&owner];
    if (!token) {
        token = std::make_shared<bool>(true);
    }
    return token;
}

void SdkCallbacks::Run() {
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // A copy, because a callback may queue another and so move the vector's elements while
        // this one runs.
        Queued next = queue_[i];
        if (*next.alive) {
            Dispatch("service notification", next.run);
        }
    }
    queue_.clear();
}

// Every destroyed component passes here, and most never handed the services a callback.
void SdkCallbacks::DropOwner(const Component& owner) {
    if (!owner.boundToServices_) {
        return;
    }
    auto it = owners_.find(&owner);
    if (it == owners_.end()) {
        return;
    }
    *it->second = false;
    owners_.erase(it);
}
