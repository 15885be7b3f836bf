/*
 * Keeps slot_ equal to each object's index, so Remove needs no search; Close drops the emptied
 * slots and numbers the rest again.
 */
#include "platform/scene/ChildList.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstdint>

void ChildList::Append(Owned object) {
    object->slot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(object));
}

ChildList::Owned ChildList::Remove(const GameObject& object) {
    const std::size_t slot = object.slot_;
    // A removed object keeps its old slot_, so the pointer there must match as well.
    if (slot >= items_.size() || items_[slot].get() != &object) {
        return nullptr;
    }
    ++gaps_;
    return std::move(items_[slot]);
}

void ChildList::clear() {
    items_.clear();
    gaps_ = 0;
}

void ChildList::Close() const {
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->slot_ = static_cast<std::uint32_t>(i);
    }
    gaps_ = 0;
}
