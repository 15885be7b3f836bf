#pragma once

#include "platform/backend/headless/ServiceScript.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/sdk/DateTime.h"
#include "platform/storage/PrefsStore.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <variant>

// One line of a run's script, its arguments already checked. Fingers: 0 for "touch",
// 1 for "finger2", any id for "finger"; positions and moves in pixels, origin bottom-left.
namespace command {
struct Wait {
    double seconds;

    bool operator==(const Wait&) const = default;
};
struct Frames {
    std::int64_t count;

    bool operator==(const Frames&) const = default;
};
struct Press {
    std::string name;

    bool operator==(const Press&) const = default;
};
struct TouchDown {
    int finger;
    glm::vec2 position;

    bool operator==(const TouchDown&) const = default;
};
struct TouchMove {
    int finger;
    glm::vec2 delta;

    bool operator==(const TouchMove&) const = default;
};
struct TouchHold {
    bool operator==(const TouchHold&) const = default;
};
struct TouchUp {
    int finger;

    bool operator==(const TouchUp&) const = default;
};
struct Service {
    ServiceScript::Cue cue;

    bool operator==(const Service&) const = default;
};
struct Clock {
    DateTime now;

    bool operator==(const Clock&) const = default;
};
struct FrameTime {
    float seconds;

    bool operator==(const FrameTime&) const = default;
};
struct Pause {
    bool on;

    bool operator==(const Pause&) const = default;
};
struct Screen {
    int width;
    int height;

    bool operator==(const Screen&) const = default;
};
// A touch event as the window's input gave it, taken in by the next frame with the others
// queued before it; it runs no frame of its own.
struct Finger {
    TouchInput::RawEvent event;

    bool operator==(const Finger&) const = default;
};
// The desktop's M key.
struct SoundKey {
    bool operator==(const SoundKey&) const = default;
};
// A key going down or up as the window's keyboard or controller gave it, taken in by the next
// frame with the others queued before it; it runs no frame of its own.
struct KeyEvent {
    KeyInput::RawEvent event;

    bool operator==(const KeyEvent&) const = default;
};
// A key going down and up again before the next frame, which sees it pressed.
struct KeyTap {
    Key key;

    bool operator==(const KeyTap&) const = default;
};
// Header lines: the script was written by a recording session; the device's country; one
// key of the saved state the run starts from.
struct Recording {
    bool operator==(const Recording&) const = default;
};
struct Country {
    std::string code;

    bool operator==(const Country&) const = default;
};
struct Saved {
    PrefsStore::Entry entry;

    bool operator==(const Saved&) const = default;
};
struct Dump {
    bool operator==(const Dump&) const = default;
};
struct Quit {
    bool operator==(const Quit&) const = default;
};
} // namespace command

struct ScriptCommand {
    int line;
    std::variant<command::Wait, command::Frames, command::Press, command::TouchDown,
                 command::TouchMove, command::TouchHold, command::TouchUp, command::Service,
                 command::Clock, command::FrameTime, command::Pause, command::Screen,
                 command::Finger, command::SoundKey, command::KeyEvent, command::KeyTap,
                 command::Recording, command::Country, command::Saved, command::Dump, command::Quit>
        action;

    bool operator==(const ScriptCommand&) const = default;
};
