/*
 * Makes an SDL window with an OpenGL ES 3.0 context and reports its size and place. The
 * constructor first makes a pair without multisampling, asks its context for the renderer's name,
 * and on a GPU throws both away to make them again with samples. CreateWith leaves the two members
 * either both set or both null, and Destroy clears them, so one can follow the other. The window
 * is created hidden and stays so until Show.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include "platform/render/RenderError.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// A size of zero means the bounds could not be read; FitToDisplay then leaves the wanted size
// alone.
glm::ivec2 UsableArea() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}

// The name belongs to GL, so the view must be used before the context is destroyed. GL gives null
// when it has no answer, and a string_view must not be built from that.
std::string_view CurrentRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}
} // namespace

// A name matches when it contains one of the listed words, in the same case, so "Gallium llvmpipe"
// gives 0. An empty or unknown name counts as a GPU, and a negative wish becomes 0.
int SdlWindow::SamplesFor(std::string_view renderer, int wanted) {
    constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                           "Software Rasterizer", "SwiftShader"};
    bool software = std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
        return renderer.find(name) != std::string_view::npos;
    });
    return software ? 0 : std::max(wanted, 0);
}

// One scale serves both sides, and the 1.0 in the minimum keeps a small window from growing. For
// 540x960 on 1280x720 the candidates are 1.0, 2.37 and 0.75, so the window becomes 405x720.
// Rounding down keeps it inside the area, and the floor of 1 keeps a very narrow size from
// becoming zero.
glm::ivec2 SdlWindow::FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0) {
        return wanted;
    }
    double scale = std::min(
        {1.0, static_cast<double>(usable.x) / wanted.x, static_cast<double>(usable.y) / wanted.y});
    return {std::max(1, static_cast<int>(std::floor(wanted.x * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.y * scale)))};
}

// A remembered place on a display that has since gone would open the window out of sight.
std::optional<glm::ivec2> SdlWindow::OnSomeDisplay(std::optional<glm::ivec2> position,
                                                   glm::ivec2 size) {
    if (!position) {
        return std::nullopt;
    }
    SDL_Rect window{position->x, position->y, size.x, size.y};
    // Any overlap is enough, even a corner of the window; a display whose bounds cannot be read is
    // passed over.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display;
        if (SDL_GetDisplayUsableBounds(i, &display) == 0 &&
            SDL_HasIntersection(&window, &display)) {
            return position;
        }
    }
    return std::nullopt;
}

// Only a context names its renderer, so the first one has no multisampling; a real GPU
// then gets a window that has it.
SdlWindow::SdlWindow(const WindowOptions& options) {
    // The destructor does not run when a constructor throws, so this relies on CreateWith
    // destroying its own window when it fails.
    if (!CreateWith(options, 0)) {
        throw RenderError(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    }
    const int samples = SamplesFor(CurrentRenderer(), options.samples);
    if (samples > 0) {
        // The window's pixel format is fixed when it is created, so the window has to go as well
        // as the context.
        Destroy();
        // The second call brings back the plain window when the driver refuses the samples.
        if (!CreateWith(options, samples) && !CreateWith(options, 0)) {
            throw RenderError(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        }
    }
    if (options.vsync) {
        // An interval of -1 is adaptive vsync, which some drivers refuse; 1 is the ordinary kind.
        // The setting belongs to the current context, so it has to wait until the final one
        // exists.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

bool SdlWindow::CreateWith(const WindowOptions& options, int samples) {
    // SDL keeps these attributes globally and reads them when the window and context are made, so
    // they are set before both, and nothing stays over from an earlier attempt.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    glm::ivec2 size =
        options.fitToDisplay ? FitToDisplay(options.size, UsableArea()) : options.size;
    std::optional<glm::ivec2> position = OnSomeDisplay(options.position, size);
    int x = position ? position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = position ? position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow("Skipstone", x, y, size.x, size.y, flags);
    if (window_ == nullptr) {
        return false;
    }
    // SDL also makes the new context current, which CurrentRenderer and the swap interval depend
    // on.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

SdlWindow::~SdlWindow() {
    Destroy();
}

void SdlWindow::Destroy() {
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::position() const {
    glm::ivec2 position;
    SDL_GetWindowPosition(window_, &position.x, &position.y);
    return position;
}

void SdlWindow::Show() {
    SDL_ShowWindow(window_);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises the desktop kind set below.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
