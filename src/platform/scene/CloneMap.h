#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class GameObject;

// Original object to its copy, for the references a cloned component must point at the
// copy's own objects rather than the template's. Each object of the copied tree is added once,
// then the map is sealed before it is read. A map cleared and used again keeps its storage.
// Most trees copied are a handful of objects, looked up in the order they were added; a larger
// one is sorted when sealed and searched by halves.
class CloneMap {
public:
    CloneMap() { pairs_.reserve(16); }

    void Clear() { pairs_.clear(); }

    void Add(const GameObject* original, GameObject* copy) { pairs_.emplace_back(original, copy); }
    void Seal() {
        if (pairs_.size() > kFew) {
            std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) {
                return std::less<const GameObject*>{}(a.first, b.first);
            });
        }
    }

    // A reference into the cloned tree maps to its copy; any other stays as it was.
    GameObject* Map(GameObject* original) const {
        if (pairs_.size() <= kFew) {
            for (const Pair& pair : pairs_) {
                if (pair.first == original) {
                    return pair.second;
                }
            }
            return original;
        }
        auto at = std::lower_bound(pairs_.begin(), pairs_.end(), original, Before);
        return at != pairs_.end() && at->first == original ? at->second : original;
    }

private:
    using Pair = std::pair<const GameObject*, GameObject*>;
    static constexpr std::size_t kFew = 16;

    static bool Before(const Pair& pair, const GameObject* object) {
        return std::less<const GameObject*>{}(pair.first, object);
    }

    std::vector<Pair> pairs_;
};
