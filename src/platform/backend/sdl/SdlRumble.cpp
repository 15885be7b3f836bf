/*
 * Opens the first game controller that SDL can open and keeps it until destruction. Without one,
 * Vibrate does nothing.
 */
#include "platform/backend/sdl/SdlRumble.h"

SdlRumble::SdlRumble(const std::function<void(const std::string&)>& log) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // A controller that fails to open leaves controller_ null, so the search moves on to the next.
    for (int i = 0; subsystem_ && i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            controller_ = SDL_GameControllerOpen(i);
        }
    }
    if (controller_ == nullptr) {
        log("no game controller: vibrations are not felt");
    }
}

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
        // Both motors run at about half of their 16-bit range.
        SDL_GameControllerRumble(controller_, 0x8000, 0x8000, static_cast<Uint32>(milliseconds));
    }
}
