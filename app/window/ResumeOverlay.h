#pragma once

#include "content/ContentReader.h"

class GameObject;
class Scene;

// The "tap to continue" card over a game coming back from the background. The game stays
// paused under it until a press that began while it was up is let go (a tap, a click, Space or
// Enter, a controller's A), and every touch, mouse, key and controller event until then is the
// card's, so the press that dismisses it never steers the ball or starts a run.
class ResumeOverlay {
public:
    // Built hidden under its own scene root and kept out of the trace; a bad layout is a
    // ContentError.
    ResumeOverlay(Scene& scene, const ContentReader& layout);

    void Show();
    bool shown() const;
    // What a player did, whichever backend saw it: a finger, the mouse button or a key or
    // button that continues (not a key's repeat) going down or coming up, or anything else
    // (a move, another key or button).
    enum class Contact { Press, Release, Other };
    // True when the card takes the contact (any while it is up); the release that ends its
    // press also hides it.
    bool Take(Contact contact);

private:
    GameObject* root_;
    bool pressed_ = false;
};
