#pragma once

#include <unordered_map>

class GameObject;

// Original object to its copy, for the references a cloned component must point at the
// copy's own objects rather than the template's.
class CloneMap {
public:
    void Add(const GameObject* original, GameObject* copy) { map_[original] = copy; }

    // A reference into the cloned tree maps to its copy; any other stays as it was.
    GameObject* Map(GameObject* original) const {
        auto it = map_.find(original);
        return it != map_.end() ? it->second : original;
    }

private:
    std::unordered_map<const GameObject*, GameObject*> map_;
};
