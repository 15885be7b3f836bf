#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// The components one update phase runs, in the order they joined the scene. Only live ones
// are listed, so a frame never visits a disabled one, and one that comes back takes its old
// place. Removing leaves a gap until Compact, so a walk under way never shifts.
class UpdateList {
public:
    // order: the component's place among everything the scene has registered.
    void Add(Component& component, std::uint64_t order);
    void Remove(const Component& component, std::uint64_t order);
    // Visits, in order, each component listed at the moment the walk reaches its place and
    // registered before `before`.
    template <class Visit> void ForEach(std::uint64_t before, const Visit& visit);
    // Closes the gaps; never during a walk.
    void Compact();
    std::size_t size() const { return entries_.size() - gaps_; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };

    std::size_t LowerBound(std::uint64_t order) const;

    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    // Bumped whenever entries move, so a walk finds its place again.
    std::uint64_t moves_ = 0;
};

template <class Visit> void UpdateList::ForEach(std::uint64_t before, const Visit& visit) {
    std::size_t i = 0;
    while (i < entries_.size() && entries_[i].order < before) {
        const Entry entry = entries_[i];
        ++i;
        if (entry.component == nullptr) {
            continue;
        }
        const std::uint64_t moves = moves_;
        visit(*entry.component);
        if (moves != moves_) {
            i = LowerBound(entry.order + 1);
        }
    }
}
