#pragma once

#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// The components of one object, in the order they were added. The objects of a track have one
// or two, so the first two are kept inside the object itself: copying or taking away a track
// then touches no list of its own per object. More move to storage from the block pool.
class ComponentList {
public:
    using Owned = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // Destroys the components first to last.
    ~ComponentList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Owned& operator[](std::size_t index) const { return items_[index]; }
    const Owned& back() const { return items_[size_ - 1]; }
    const Owned* begin() const { return items_; }
    const Owned* end() const { return items_ + size_; }

    void Append(Owned component) {
        if (size_ == room_) {
            Grow();
        }
        items_[size_++] = std::move(component);
    }
    // Destroys the component; the ones after it close up.
    void Erase(const Component& component);

private:
    static constexpr std::uint32_t kInside = 2;

    void Grow();
    void FreeOutside();

    // Every one of the room's entries is a live pointer, null past the size.
    Owned* items_ = inside_;
    std::uint32_t size_ = 0;
    std::uint32_t room_ = kInside;
    Owned inside_[kInside];
};
