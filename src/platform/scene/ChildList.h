#pragma once

#include "platform/scene/PoolAllocator.h"

#include <cstddef>
#include <memory>
#include <vector>

class GameObject;

// The objects under one parent, or the scene's roots, in order. Each object knows its slot, so
// taking one out never searches; it leaves a gap that the next look at the list closes, one
// pass for all the gaps, so taking a whole track from under its holder costs linear time
// rather than quadratic.
class ChildList {
public:
    using Owned = std::unique_ptr<GameObject>;
    using Storage = std::vector<Owned, PoolAllocator<Owned>>;

    std::size_t size() const { return Closed().size(); }
    bool empty() const { return Closed().empty(); }
    const Owned& operator[](std::size_t index) const { return Closed()[index]; }
    const Owned& back() const { return Closed().back(); }
    Storage::const_iterator begin() const { return Closed().begin(); }
    Storage::const_iterator end() const { return Closed().end(); }

    void reserve(std::size_t count) { items_.reserve(count); }
    void Append(Owned object);
    // Null when the object is not in the list.
    Owned Remove(const GameObject& object);
    void clear();

private:
    const Storage& Closed() const {
        if (gaps_ > 0) {
            Close();
        }
        return items_;
    }
    void Close() const;

    mutable Storage items_;
    mutable std::size_t gaps_ = 0;
};
