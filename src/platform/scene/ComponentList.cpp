/*
 * Keeps an object's components in order in one array, which starts inside the list and moves to
 * pool storage when full.
 */
#include "platform/scene/ComponentList.h"

#include "platform/scene/BlockPool.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <utility>

ComponentList::~ComponentList() {
    for (std::uint32_t i = 0; i < size_; ++i) {
        // Member arrays are destroyed last to first, so the entries are emptied by hand to keep
        // the order.
        items_[i].reset();
    }
    FreeOutside();
}

void ComponentList::Erase(const Component& component) {
    Owned* last = items_ + size_;
    Owned* at =
        std::find_if(items_, last, [&component](const Owned& c) { return c.get() == &component; });
    if (at == last) {
        return;
    }
    // Held until return, so the component dies only after the list has closed up.
    const Owned gone = std::move(*at);
    std::move(at + 1, last, at);
    --size_;
}

void ComponentList::Grow() {
    const std::uint32_t room = room_ * 2;
    auto* grown = static_cast<Owned*>(BlockPool::Take(room * sizeof(Owned)));
    std::uninitialized_value_construct_n(grown, room);
    std::move(items_, items_ + size_, grown);
    FreeOutside();
    items_ = grown;
    room_ = room;
}

void ComponentList::FreeOutside() {
    if (items_ != inside_) {
        // Entries past the size are constructed nulls too.
        std::destroy_n(items_, room_);
        BlockPool::Give(items_, room_ * sizeof(Owned));
    }
}
