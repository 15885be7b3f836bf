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

bool ResumeOverlay::Take(Contact contact) {
    if (!shown()) {
        return false;
    }
    if (contact == Contact::Press) {
        pressed_ = true;
    } else if (contact == Contact::Release && pressed_) {
        root_->SetActive(false);
    }
    return true;
}
