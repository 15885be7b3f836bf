/*
 * Logs the time of each update walk and works out from the log which ones a coaster missed.
 * BeginWalk, Reach and EndWalk follow one walk at a time; Missed reads the entries from a
 * coaster's from up to the present, and MadeUp moves from along. Walks are numbered from the first
 * ever, as dropped_ plus the index in times_, so from keeps its meaning when the log is emptied.
 */
#include "platform/scene/Coasting.h"

#include "platform/scene/Component.h"

#include <limits>

namespace {
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
} // namespace

// Making up is by a copy of the list: a coaster may stop while another makes up.
void Coasting::BeginWalk(double time) {
    if (coasters_.empty() || times_.size() >= kKeptWalks) {
        const std::vector<Coaster> coasters = coasters_;
        for (const Coaster& coaster : coasters) {
            if (Has(*coaster.component)) {
                coaster.component->MakeUpMissed();
            }
        }
        // Making up has moved each coaster's from to the end of the log, so it now stands for
        // index 0: with 1024 walks kept and none dropped before, from is 1024 and dropped_ becomes
        // 1024.
        dropped_ += times_.size();
        times_.clear();
        passed_.clear();
        heldWalks_ = 0;
    }
    times_.push_back(time);
    passed_.push_back(0);
    walking_ = true;
    reached_ = 0;
}

void Coasting::EndWalk(bool held) {
    passed_.back() = held ? reached_ : kWhole;
    heldWalks_ += held ? 1 : 0;
    walking_ = false;
}

void Coasting::Add(Component& component) {
    component.coastSlot_ = static_cast<std::uint32_t>(coasters_.size());
    coasters_.push_back({&component, dropped_ + times_.size()});
}

void Coasting::Remove(Component& component) {
    const std::uint32_t slot = component.coastSlot_;
    coasters_[slot] = coasters_.back();
    coasters_[slot].component->coastSlot_ = slot;
    coasters_.pop_back();
    // Must come last: if the component was the final entry, its slot has just been written again
    // above.
    component.coastSlot_ = Component::kNotCoasting;
}

bool Coasting::Has(const Component& component) const {
    return component.coastSlot_ != Component::kNotCoasting;
}

bool Coasting::Passed(std::size_t walk, std::uint64_t order) const {
    const bool underWay = walking_ && walk + 1 == times_.size();
    return order < (underWay ? reached_ : passed_[walk]);
}

std::size_t Coasting::FirstMissed(const Component& component) const {
    return static_cast<std::size_t>(coasters_[component.coastSlot_].from - dropped_);
}

// A walk under way that has not reached the component yet is still to come.
std::size_t Coasting::LastMissed(const Component& component) const {
    const std::size_t walks = times_.size();
    return walking_ && !Passed(walks - 1, component.order_) ? walks - 1 : walks;
}

std::span<const double> Coasting::Missed(const Component& component) const {
    const std::size_t first = FirstMissed(component);
    const std::size_t last = LastMissed(component);
    if (heldWalks_ == 0) {
        return {times_.data() + first, last - first};
    }
    missed_.clear();
    for (std::size_t walk = first; walk < last; ++walk) {
        // A walk held at place 3 did not pass place 5, while one held at 9 did, as 5 < 9.
        if (Passed(walk, component.order_)) {
            missed_.push_back(times_[walk]);
        }
    }
    return missed_;
}

// Making up may have ended its coast.
void Coasting::MadeUp(const Component& component) {
    if (!Has(component)) {
        return;
    }
    coasters_[component.coastSlot_].from = dropped_ + LastMissed(component);
}
