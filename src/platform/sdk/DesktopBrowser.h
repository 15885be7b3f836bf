#pragma once

#include "platform/sdk/Browser.h"

#include <functional>
#include <utility>

// Addresses passed to the backend's way of opening them, or to none.
class DesktopBrowser : public Browser {
public:
    explicit DesktopBrowser(std::function<void(const std::string&)> open = {})
        : open_(std::move(open)) {}

    void OpenURL(const std::string& url) override {
        if (open_) {
            open_(url);
        }
    }

private:
    std::function<void(const std::string&)> open_;
};
