#include "window/ResumeOverlay.h"

#include "assembly/UiLayout.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TraceActive.h"

ResumeOverlay::ResumeOverlay(Scene& scene, const ContentReader& layout) {
    UiLayout ui(scene);
    root_ = &ui.CreateRoot("ResumeOverlay", layout);
    ui.BuildChildren(layout, *root_);
    // The card is the window's, not the game's: showing it is no output of the game.
    root_->GetComponent<TraceActive>()->SetEnabled(false);
}

void ResumeOverlay::Show() {
    pressed_ = false;
    root_->SetActive(true);
}

bool ResumeOverlay::shown() const {
    return root_->activeSelf();
}

namespace {
// The keys and buttons that continue, as those that press a control do.
bool Continues(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode code = event.key.keysym.scancode;
        return code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_RETURN ||
               code == SDL_SCANCODE_KP_ENTER;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
    default:
        return false;
    }
}
} // namespace

bool ResumeOverlay::Take(const SDL_Event& event) {
    if (!shown()) {
        return false;
    }
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
        pressed_ = true;
        return true;
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        pressed_ =
            pressed_ || (Continues(event) && !(event.type == SDL_KEYDOWN && event.key.repeat));
        return true;
    case SDL_FINGERUP:
    case SDL_MOUSEBUTTONUP:
        if (pressed_) {
            root_->SetActive(false);
        }
        return true;
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
        if (pressed_ && Continues(event)) {
            root_->SetActive(false);
        }
        return true;
    case SDL_FINGERMOTION:
    case SDL_MOUSEMOTION:
    case SDL_CONTROLLERAXISMOTION:
        return true;
    default:
        return false;
    }
}
