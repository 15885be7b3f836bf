#pragma once

#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/input/KeyInput.h"
#include "platform/input/Touch.h"
#include "platform/scene/Component.h"
#include "platform/ui/IconSetRegistry.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

class UIButton;

// The UI's touch and key handling, placed once in the scene. Each frame, in its Update, it reads
// the engine's touches: a finger going down sets lastHit to the topmost control under it
// (none when it hit no control), and lifting it over the same control taps that control.
// Then the keys pressed in the frame, in order: Tab and Down move the focus to the next control
// that can be tapped now, in reading order (top to bottom, then left to right), Shift+Tab and Up
// to the one before; on a box (while a modal screen is up) Right and Left do the same, and the
// focus goes round the box's controls, while elsewhere one step past the last is no focus.
// Enter taps the control in focus, else the control bound to Enter when it can be tapped, else
// focuses the first control; another key bound to a control taps it. A finger going down ends
// the focus, as the hand is back on the screen. Only controls that draw something take it.
// Updates run in the order components were added, so create it before the game's
// components to have a touch's hit known to their Updates of the same frame. A control that
// repeats while held is tapped again and again while a finger stays on it (after 0.4 s of
// game time, then every 0.1 s); lifting that finger then taps nothing more.
class UIRoot : public Cloneable<UIRoot> {
public:
    using ControlTapped = Event<GameObject&>;

    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.1;

    // The first UIRoot awoken; cleared when it is destroyed.
    static UIRoot* instance;
    UIRoot() = default;
    // A copy starts with no touches, no latest hit, no focus and no subscribers.
    UIRoot(const UIRoot& other)
        : Cloneable(other), iconSets_(other.iconSets_), bindings_(other.bindings_) {}

    // Raised with the control after its handler ran, for every tap: a finger's, Tap's and
    // each repeat of a held control.
    EventSink<GameObject&> OnTapped() { return OnTapped_.sink(); }

    IconSetRegistry& iconSets() { return iconSets_; }

    // The control object the latest touch (or Tap) hit, or the modal screen it landed on;
    // null when it hit neither.
    GameObject* lastHit() const { return lastHit_; }

    // The topmost control a touch can land on under a screen point (pixels, origin
    // bottom-left): the highest widget depth, then the latest created; clipped parts of panels
    // do not count, nor controls a modal screen shields there. A control that is not
    // interactable counts: it takes the touch, and a finger that went down on it while it
    // was not taps nothing when lifted.
    UIButton* HitTest(glm::vec2 pixel) const;
    // Taps the control as a finger would, at once: lastHit becomes it and its handlers run.
    // False, and nothing happens, when it is no control or cannot be tapped now (also
    // when a modal screen covers it).
    bool Tap(GameObject& control);
    // Drops every reference to the control, which is going away.
    void Forget(const GameObject& control);

    // The control a key taps (when nothing is in focus, for Enter), by its object name.
    void BindKey(Key key, std::string control);
    // The control in focus, while it can still be tapped; else null.
    GameObject* focused() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Press {
        int fingerId;
        GameObject* control;
        // The control could take a tap as the finger went down: one that began on a control
        // not yet interactable taps nothing, whenever it is lifted, and never repeats.
        bool couldTap;
        // Game time the finger has stayed on a control that repeats, and its repeats so far.
        double held = 0.0;
        int repeats = 0;
    };

    void Began(const Touch& touch);
    void Held(const Touch& touch);
    void Lifted(const Touch& touch, bool canceled);
    void Click(UIButton& button);
    Press* FindPress(int fingerId);
    void Pressed(Key key);
    void MoveFocus(int step);
    std::vector<GameObject*> Focusable() const;
    bool TapBound(Key key);

    IconSetRegistry iconSets_;
    GameObject* lastHit_ = nullptr;
    std::vector<Press> presses_;
    GameObject* focus_ = nullptr;
    std::map<Key, std::string> bindings_;
    ControlTapped OnTapped_;
};
