#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class Component;

// The components of a scene that coast (see Component::Coast) and the update walks they
// miss: for each walk, the scene's time and how far it went before the frame was held. The
// walks are kept only while someone coasts, and at most kKeptWalks of them: before more, every
// coaster makes up what it missed.
class Coasting {
public:
    static constexpr std::size_t kKeptWalks = 1024;

    void BeginWalk(double time);
    // The walk is at this place: every place before it has been passed unheld.
    void Reach(std::uint64_t order) { reached_ = order; }
    void EndWalk(bool held);

    void Add(Component& component);
    void Remove(Component& component);
    bool Has(const Component& component) const;

    // The times of the walks the component missed since it last made them up, oldest first;
    // valid until the next call. A walk under way counts once it has passed the component's place.
    std::span<const double> Missed(const Component& component) const;
    // They are made up: later calls begin after them.
    void MadeUp(const Component& component);

private:
    // Whether the walk passed the place; the one under way by where it is now.
    bool Passed(std::size_t walk, std::uint64_t order) const;
    // The component's missed walks lie within [first, last) of the log.
    std::size_t FirstMissed(const Component& component) const;
    std::size_t LastMissed(const Component& component) const;

    // Each coaster and the first walk it missed, kept here since few components ever coast.
    struct Coaster {
        Component* component;
        std::uint64_t from;
    };
    std::vector<Coaster> coasters_;
    // Of each walk kept: the scene's time, and the place before which every place was passed
    // unheld.
    std::vector<double> times_;
    std::vector<std::uint64_t> passed_;
    // Of the walks kept, those that ended held; while there are none, what a coaster missed
    // is a run of times_.
    std::size_t heldWalks_ = 0;
    // How many walks came before the first kept.
    std::uint64_t dropped_ = 0;
    bool walking_ = false;
    std::uint64_t reached_ = 0;
    mutable std::vector<double> missed_;
};
