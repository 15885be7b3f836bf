/*
 * Starts SDL video with a driver that suits the use, and stops it again on destruction. The driver
 * hint has to be settled before the subsystem starts, because SDL picks its driver then.
 */
#include "platform/backend/sdl/SdlVideo.h"

#include "platform/render/RenderError.h"

#include <SDL.h>
#include <cstdlib>

namespace {
bool IsInvisible(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

std::string RequestedDriver() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested != nullptr ? requested : "";
}

const char* kNoDisplay = "no display to open a window on; to play without one, run the game "
                         "headless with `skipstone run`, or render offscreen with "
                         "SDL_VIDEODRIVER=offscreen";
} // namespace

SdlVideo::SdlVideo(Use use) {
    if (use == Use::Offscreen) {
        // Override priority beats an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // Clears an override left by an earlier offscreen use, so the environment counts again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = SDL_GetError();
        throw RenderError(use == Use::Window ? std::string(kNoDisplay) + " (" + why + ")"
                                             : "offscreen video does not start: " + why);
    }
    // If the variable is unset and SDL settles on "offscreen", the names differ and the window is
    // refused. If the variable says "dummy" and that driver starts, they match and it goes ahead.
    if (use == Use::Window && IsInvisible(driver()) && RequestedDriver() != driver()) {
        // The destructor does not run when the constructor throws, so video is stopped here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(kNoDisplay);
    }
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlVideo::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}
