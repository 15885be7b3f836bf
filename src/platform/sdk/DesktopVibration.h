#pragma once

#include "platform/sdk/Vibration.h"

#include <functional>
#include <utility>

// Vibrations passed to a motor the backend has (a game controller's rumble), or to none.
class DesktopVibration : public Vibration {
public:
    explicit DesktopVibration(std::function<void(int)> motor = {}) : motor_(std::move(motor)) {}

    void Vibrate(int milliseconds) override {
        if (motor_) {
            motor_(milliseconds);
        }
    }

private:
    std::function<void(int)> motor_;
};
