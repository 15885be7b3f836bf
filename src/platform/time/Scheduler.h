#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class Component;

// Delayed calls by operation name, run in due-time order, ties in the order posted.
class Scheduler {
public:
    void Post(Component& owner, std::string name, double due);
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    void DropOwner(const Component& owner);

    // Runs every call due at or before now that was posted before this pass began; a call
    // posted from inside with no delay runs in the next frame, so nothing can spin. Held is
    // read before each call; once it is true the rest stay queued.
    void RunDue(double now, const bool& held);

    std::size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        Component* owner;
        std::string name;
        bool operator<(const Call& other) const {
            return due != other.due ? due < other.due : seq < other.seq;
        }
    };
    std::set<Call> calls_;
    std::uint64_t nextSeq_ = 0;
};
