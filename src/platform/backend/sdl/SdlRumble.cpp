/*
 * Keeps at most one game controller open and sends vibrations to it. The constructor takes the
 * first that opens, and Handle follows controllers coming and going, so it needs SDL's device
 * events. With none open, Vibrate does nothing.
 */
#include "platform/backend/sdl/SdlRumble.h"

#include <string>
#include <utility>

SdlRumble::SdlRumble(std::function<void(const std::string&)> log) : log_(std::move(log)) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    for (int i = 0; subsystem_ && i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        Open(i);
    }
    if (controller_ == nullptr) {
        log_("no game controller: vibrations are not felt");
    }
}

// Does nothing while a controller is open, so a second one plugged in does not replace it.
void SdlRumble::Open(int deviceIndex) {
    if (controller_ != nullptr || SDL_IsGameController(deviceIndex) != SDL_TRUE) {
        return;
    }
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_ != nullptr) {
        const char* name = SDL_GameControllerName(controller_);
        log_(std::string("game controller: ") + (name != nullptr ? name : "unnamed"));
    }
}

// SDL's which is a device index when a controller is added but an instance id when one is removed,
// hence the comparison by instance.
void SdlRumble::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) ==
                   event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        log_("the game controller is gone");
    }
}

// The controller is closed before its subsystem, which is quit only if its start succeeded.
SdlRumble::~SdlRumble() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlRumble::Vibrate(int milliseconds) {
    if (controller_ != nullptr) {
        // Both motors run at about half of the 0xFFFF maximum.
        SDL_GameControllerRumble(controller_, 0x8000, 0x8000, static_cast<Uint32>(milliseconds));
    }
}
