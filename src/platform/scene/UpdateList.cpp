/*
 * Keeps the components of a phase in a vector sorted by registration order, so both Add and Remove
 * find a place by binary search. Remove only blanks an entry, Add can fill that blank again, and
 * Compact erases the blanks that are left. gaps_ counts them, and moves_ tells a running ForEach
 * that indices have shifted.
 */
#include "platform/scene/UpdateList.h"

#include <algorithm>

std::size_t UpdateList::LowerBound(std::uint64_t order) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(at - entries_.begin());
}

// Components mostly go live in the order they joined (a new track), so the end is tried first.
void UpdateList::Add(Component& component, std::uint64_t order) {
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, &component});
        return;
    }
    const std::size_t at = LowerBound(order);
    if (at < entries_.size() && entries_[at].order == order) {
        if (entries_[at].component == nullptr) {
            entries_[at].component = &component;
            --gaps_;
        }
        return;
    }
    // With orders 2 and 5 listed, 3 goes in at index 1 and pushes 5 to index 2, so a walk has to
    // look up its index again.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {order, &component});
    ++moves_;
}

void UpdateList::Remove(const Component& component, std::uint64_t order) {
    const std::size_t at = LowerBound(order);
    // The pointer is compared as well, so a second Remove finds a blank and does not count the gap
    // twice.
    if (at < entries_.size() && entries_[at].component == &component) {
        entries_[at].component = nullptr;
        ++gaps_;
    }
}

void UpdateList::Compact() {
    if (gaps_ == 0) {
        return;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    gaps_ = 0;
    ++moves_;
}
