#pragma once

#include "platform/backend/headless/ServiceScript.h"
#include "platform/sdk/DateTime.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <variant>

// One line of a run's script, its arguments already checked. Fingers: 0 for "touch",
// 1 for "finger2"; positions and moves in pixels, origin bottom-left.
namespace command {
struct Wait {
    double seconds;
};
struct Frames {
    std::int64_t count;
};
struct Press {
    std::string name;
};
struct TouchDown {
    int finger;
    glm::vec2 position;
};
struct TouchMove {
    int finger;
    glm::vec2 delta;
};
struct TouchHold {};
struct TouchUp {
    int finger;
};
struct Service {
    ServiceScript::Cue cue;
};
struct Clock {
    DateTime now;
};
struct FrameTime {
    float seconds;
};
struct Pause {
    bool on;
};
struct Dump {};
struct Quit {};
} // namespace command

struct ScriptCommand {
    int line;
    std::variant<command::Wait, command::Frames, command::Press, command::TouchDown,
                 command::TouchMove, command::TouchHold, command::TouchUp, command::Service,
                 command::Clock, command::FrameTime, command::Pause, command::Dump, command::Quit>
        action;
};
