#pragma once

#include <string>

// A game-analytics SDK.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void InitializeGame() = 0;
    virtual void DesignEvent(const std::string& name) = 0;
    // status is "start", "fail", "complete" or "undefined".
    virtual void ProgressionEvent(const std::string& status, const std::string& name) = 0;
};
