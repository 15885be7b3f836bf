#include "platform/sdk/DesktopAnalytics.h"

void DesktopAnalytics::InitializeSocial(std::function<void()> done) {
    if (done) {
        waiting_.push_back(std::move(done));
    }
}

void DesktopAnalytics::Tick(float) {
    if (waiting_.empty()) {
        return;
    }
    socialReady_ = true;
    std::vector<std::function<void()>> ready = std::move(waiting_);
    waiting_.clear();
    for (const auto& done : ready) {
        done();
    }
}
