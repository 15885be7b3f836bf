#pragma once

#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/SocialAnalytics.h"

#include <functional>
#include <vector>

// Both analytics SDKs of the desktop: events go nowhere but the trace, and the social SDK
// is ready at the next Tick.
class DesktopAnalytics : public SocialAnalytics, public GameAnalytics {
public:
    void InitializeSocial(std::function<void()> done) override;
    bool IsSocialInitialized() override { return socialReady_; }
    void ActivateApp() override {}
    void LogAppEvent(const std::string&) override {}

    void InitializeGame() override {}
    void DesignEvent(const std::string&) override {}
    void ProgressionEvent(const std::string&, const std::string&) override {}

    void Tick(float dt);

private:
    std::vector<std::function<void()>> waiting_;
    bool socialReady_ = false;
};
