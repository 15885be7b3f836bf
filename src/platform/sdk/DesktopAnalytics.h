#pragma once

#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/SocialAnalytics.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

// Both analytics SDKs of the desktop: each event is one JSON line handed to a local log
// (or to none), and the social SDK is ready at the next Tick.
class DesktopAnalytics : public SocialAnalytics, public GameAnalytics {
public:
    using Log = std::function<void(const std::string& line)>;

    explicit DesktopAnalytics(Log log = {}) : log_(std::move(log)) {}

    void InitializeSocial(std::function<void()> done) override;
    bool IsSocialInitialized() override { return socialReady_; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name) override;

    void InitializeGame() override;
    void DesignEvent(const std::string& name) override;
    void ProgressionEvent(const std::string& status, const std::string& name) override;

    void Tick(float dt);

private:
    void Write(const nlohmann::ordered_json& event) const;

    Log log_;
    std::vector<std::function<void()>> waiting_;
    bool socialReady_ = false;
};
