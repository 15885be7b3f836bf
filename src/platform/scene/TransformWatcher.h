#pragma once

class Transform;

// Told when a watched transform's world matrix goes stale: once, until it is computed again,
// which is enough for an index of world positions to know what moved.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void WorldChanged(Transform& transform) = 0;
};
