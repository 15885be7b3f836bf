/*
 * Turns analytics calls into JSON objects tagged with their SDK and hands them to the log.
 * Callbacks given to InitializeSocial wait in waiting_ until Tick runs them.
 */
#include "platform/sdk/DesktopAnalytics.h"

void DesktopAnalytics::InitializeSocial(std::function<void()> done) {
    Write({{"sdk", "social"}, {"type", "init"}});
    if (done) {
        waiting_.push_back(std::move(done));
    }
}

void DesktopAnalytics::Tick(float) {
    if (waiting_.empty()) {
        return;
    }
    socialReady_ = true;
    // Taken out first, so a callback that calls InitializeSocial again joins the next Tick instead
    // of changing the list being looped over.
    std::vector<std::function<void()>> ready = std::move(waiting_);
    waiting_.clear();
    for (const auto& done : ready) {
        done();
    }
}

void DesktopAnalytics::ActivateApp() {
    Write({{"sdk", "social"}, {"type", "activate"}});
}

void DesktopAnalytics::LogAppEvent(const std::string& name) {
    Write({{"sdk", "social"}, {"type", "app"}, {"name", name}});
}

void DesktopAnalytics::InitializeGame() {
    Write({{"sdk", "game"}, {"type", "init"}});
}

void DesktopAnalytics::DesignEvent(const std::string& name) {
    Write({{"sdk", "game"}, {"type", "design"}, {"name", name}});
}

void DesktopAnalytics::ProgressionEvent(const std::string& status, const std::string& name) {
    Write({{"sdk", "game"}, {"type", "progression"}, {"name", name}, {"status", status}});
}

// ordered_json keeps the keys as inserted, so "sdk" and "type" lead the line.
void DesktopAnalytics::Write(const nlohmann::ordered_json& event) const {
    if (log_) {
        log_(event.dump());
    }
}
