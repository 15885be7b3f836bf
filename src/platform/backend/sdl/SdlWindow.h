#pragma once

#include <SDL.h>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

struct WindowOptions {
    glm::ivec2 size{540, 960};
    // Where the window was last time; none lets the system choose.
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    // Shrinks the size to the display's usable area; off for offscreen surfaces, whose
    // "display" means nothing.
    bool fitToDisplay = true;
    bool vsync = true;
    // Multisampling where the GPU is real; falls back to none when the driver has no such
    // surfaces.
    int samples = 4;
};

// A window with a current OpenGL ES 3.0 context. Needs SdlVideo alive; throws RenderError
// when either cannot be made.
class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* handle() const { return window_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // In pixels, which on a high-DPI display is more than the window's size in points.
    glm::ivec2 drawableSize() const;
    glm::ivec2 size() const;
    glm::ivec2 position() const;
    bool vsync() const { return vsync_; }

    void Show();
    void Swap();
    // Fills the screen it is on, or goes back to a window; the resize follows as an event.
    void ToggleFullscreen();

    // A size that keeps the aspect and fits the usable area of the display it opens on.
    static glm::ivec2 FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable);
    // The samples to ask for on the renderer of that GL_RENDERER name: none on a software
    // rasteriser, which pays for every sample on the CPU.
    static int SamplesFor(std::string_view renderer, int wanted);

private:
    static std::optional<glm::ivec2> OnSomeDisplay(std::optional<glm::ivec2> position,
                                                   glm::ivec2 size);
    bool CreateWith(const WindowOptions& options, int samples);
    void Destroy();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};
