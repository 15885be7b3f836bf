#pragma once

#include <string>

// SDL's video subsystem for as long as the object lives. For a window it refuses SDL's
// invisible drivers (offscreen, dummy) unless SDL_VIDEODRIVER names them, so the game
// never plays where nobody can see it; offscreen use always takes the offscreen driver.
class SdlVideo {
public:
    enum class Use { Window, Offscreen };

    // Throws RenderError saying what to do instead.
    explicit SdlVideo(Use use);
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

    std::string driver() const;
};
