#pragma once

// The device's vibration motor: one-shot vibrations at the default strength.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate(int milliseconds) = 0;
};
