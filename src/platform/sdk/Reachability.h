#pragma once

// Whether the device reaches the internet at all (carrier data or a local network).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() = 0;
};
