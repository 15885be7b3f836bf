#pragma once

#include "platform/sdk/Browser.h"

#include <functional>
#include <utility>

// Addresses checked as the desktop opens them (WebAddress), then passed to the backend's
// way of opening them, or to none. A refused address is one log line.
class DesktopBrowser : public Browser {
public:
    explicit DesktopBrowser(std::function<void(const std::string&)> open = {})
        : open_(std::move(open)) {}

    void OpenURL(const std::string& url) override;

private:
    std::function<void(const std::string&)> open_;
};
