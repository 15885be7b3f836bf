#pragma once

#include "platform/input/TouchInput.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>

// The touches a backend's fingers and mouse hold, each finger by the device's id for it. A
// finger or the mouse going down takes a touch id never used before, so one lifted and put
// down within one frame counts twice; one already down goes down no further, and one that is
// not down neither moves nor lets go.
class HeldTouches {
public:
    // A finger's id, or none for the mouse.
    using Contact = std::optional<std::int64_t>;
    static constexpr Contact kMouse = std::nullopt;

    explicit HeldTouches(TouchInput& input) : input_(&input) {}

    void Down(Contact contact, glm::vec2 at);
    void Move(Contact contact, glm::vec2 at);
    // Moves it to where it lets go first; a cancelled touch makes no tap.
    void Lift(Contact contact, glm::vec2 at, bool cancelled = false);
    bool IsDown(Contact contact) const;
    // Every finger, then the mouse, let go as cancelled.
    void CancelAll();

private:
    // The contact's touch, none when it is not down.
    const int* Held(Contact contact) const;

    TouchInput* input_;
    std::map<std::int64_t, int> fingers_;
    int mouse_ = -1;
    int nextId_ = 0;
};
