#pragma once

#include <SDL.h>
#include <functional>
#include <string>

// Vibrations felt as the rumble of the first game controller, when there is one.
class SdlRumble {
public:
    // Says in one log line when there is no controller to rumble.
    explicit SdlRumble(const std::function<void(const std::string&)>& log);
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;
    ~SdlRumble();

    void Vibrate(int milliseconds);

private:
    SDL_GameController* controller_ = nullptr;
    bool subsystem_ = false;
};
