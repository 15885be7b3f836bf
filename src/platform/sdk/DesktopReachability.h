#pragma once

#include "platform/sdk/Reachability.h"

// Reachability that is what it was last set to.
class DesktopReachability : public Reachability {
public:
    explicit DesktopReachability(bool reachable) : reachable_(reachable) {}

    bool IsReachable() override { return reachable_; }
    void Set(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};
