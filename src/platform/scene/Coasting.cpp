#include "platform/scene/Coasting.h"

#include "platform/scene/Component.h"

#include <limits>

namespace {
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
} // namespace

// Making up is by a copy of the list: a coaster may stop while another makes up.
void Coasting::BeginWalk(double time) {
    if (coasters_.empty() || walks_.size() >= kKeptWalks) {
        const std::vector<Component*> coasters = coasters_;
        for (Component* coaster : coasters) {
            if (Has(*coaster)) {
                coaster->MakeUpMissed();
            }
        }
        dropped_ += walks_.size();
        walks_.clear();
    }
    walks_.push_back({time, 0});
    walking_ = true;
    reached_ = 0;
}

void Coasting::EndWalk(bool held) {
    walks_.back().passed = held ? reached_ : kWhole;
    walking_ = false;
}

void Coasting::Add(Component& component) {
    component.coastSlot_ = coasters_.size();
    component.coastFrom_ = dropped_ + walks_.size();
    coasters_.push_back(&component);
}

void Coasting::Remove(Component& component) {
    const std::size_t slot = component.coastSlot_;
    coasters_[slot] = coasters_.back();
    coasters_[slot]->coastSlot_ = slot;
    coasters_.pop_back();
    component.coastSlot_ = Component::kNotCoasting;
}

bool Coasting::Has(const Component& component) const {
    return component.coastSlot_ != Component::kNotCoasting;
}

bool Coasting::Passed(std::size_t walk, std::uint64_t order) const {
    const bool underWay = walking_ && walk + 1 == walks_.size();
    return order < (underWay ? reached_ : walks_[walk].passed);
}

std::size_t Coasting::FirstMissed(const Component& component) const {
    return static_cast<std::size_t>(component.coastFrom_ - dropped_);
}

std::span<const double> Coasting::Missed(const Component& component) const {
    missed_.clear();
    for (std::size_t walk = FirstMissed(component); walk < walks_.size(); ++walk) {
        if (Passed(walk, component.order_)) {
            missed_.push_back(walks_[walk].time);
        }
    }
    return missed_;
}

// A walk under way that has not reached the component yet is still to come.
void Coasting::MadeUp(Component& component) const {
    std::size_t next = walks_.size();
    if (walking_ && !Passed(next - 1, component.order_)) {
        --next;
    }
    component.coastFrom_ = dropped_ + next;
}
