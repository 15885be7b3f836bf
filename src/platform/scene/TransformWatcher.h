#pragma once

class Transform;

// Told when a watched transform's world matrix goes stale: once, until it is computed again,
// which is enough for an index of world positions to know what moved; and once more if a
// later change may move it along z where the first could not (acrossZ false: every world z
// of the node and its descendants stays as it was, as when a platform slides sideways).
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void WorldChanged(Transform& transform, bool acrossZ) = 0;
};
