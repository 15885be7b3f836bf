#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Component;

// Where the outside services' notifications wait for the main thread: a service may call a
// bound callback at any time, and it runs at the one point of the frame that drains this
// queue. A callback dies with the component it was bound for: once that is destroyed,
// nothing queued for it runs and later calls are dropped.
class SdkCallbacks {
public:
    template <class... Args>
    std::function<void(Args...)> Bind(const Component& owner,
                                      std::type_identity_t<std::function<void(Args...)>> run) {
        std::shared_ptr<bool> alive = AliveToken(owner);
        return [this, alive, run = std::move(run)](Args... args) {
            if (*alive) {
                queue_.push_back({alive, [run, args...] { run(args...); }});
            }
        };
    }

    // Runs what is queued, in the order it was queued, including what those runs queue.
    void Run();
    void DropOwner(const Component& owner);
    std::size_t pendingCount() const { return queue_.size(); }

private:
    struct Queued {
        std::shared_ptr<bool> alive;
        std::function<void()> run;
    };

    std::shared_ptr<bool> AliveToken(const Component& owner);

    std::map<const Component*, std::shared_ptr<bool>> owners_;
    std::vector<Queued> queue_;
};
