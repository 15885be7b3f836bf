#pragma once

#include <functional>
#include <string>

// A social network's app-events SDK.
class SocialAnalytics {
public:
    virtual ~SocialAnalytics() = default;

    // done runs on the main thread once the SDK is ready.
    virtual void InitializeSocial(std::function<void()> done) = 0;
    virtual bool IsSocialInitialized() = 0;
    virtual void ActivateApp() = 0;
    // An app event by name, with no value and no parameters.
    virtual void LogAppEvent(const std::string& name) = 0;
};
