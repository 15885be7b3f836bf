#pragma once

#include <SDL.h>
#include <functional>
#include <string>

// Vibrations felt as the rumble of the first game controller, when there is one. The controller
// it opens is also the one whose buttons and stick SDL reports; one plugged in later is opened
// when none is.
class SdlRumble {
public:
    // Says in one log line when there is no controller to rumble, and later which one is.
    explicit SdlRumble(std::function<void(const std::string&)> log);
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;
    ~SdlRumble();

    void Vibrate(int milliseconds);
    // A controller plugged in or pulled out.
    void Handle(const SDL_Event& event);

private:
    void Open(int deviceIndex);

    std::function<void(const std::string&)> log_;
    SDL_GameController* controller_ = nullptr;
    bool subsystem_ = false;
};
