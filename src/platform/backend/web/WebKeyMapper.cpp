/*
 * Turns keyboard events and polled gamepad states into presses and releases on HeldKeys. Each
 * press is recorded under a text naming its source, such as "key KeyA" or "pad 0 left", so several
 * sources can hold the same Key independently. Keyboard events arrive through Handle, while
 * PollGamepads compares each part of a pad with its last known state in padParts_ to find the
 * changes. Both paths ask the interceptor before touching the held keys.
 */
#include "platform/backend/web/WebKeyMapper.h"

#include <emscripten/html5.h>
#include <optional>

namespace {
// Two limits keep a stick resting near the edge from flickering. At 0.45 a stick that was not
// pressed stays unpressed, while one already pressed stays pressed until it falls below a third.
constexpr double kStickPressed = 0.5;
constexpr double kStickLetGo = 1.0 / 3.0;

// The standard layout's buttons.
constexpr int kButtonA = 0;
constexpr int kDpadUp = 12;
constexpr int kDpadDown = 13;
constexpr int kDpadLeft = 14;
constexpr int kDpadRight = 15;

// Shift matters for Tab alone. No value means the game has no use for the key, and Handle then
// reports it as unused.
std::optional<Key> KeyAt(const std::string& code, bool shift) {
    if (code == "ArrowLeft" || code == "KeyA") {
        return Key::Left;
    }
    if (code == "ArrowRight" || code == "KeyD") {
        return Key::Right;
    }
    if (code == "ArrowUp") {
        return Key::Up;
    }
    if (code == "ArrowDown") {
        return Key::Down;
    }
    if (code == "Space" || code == "Enter" || code == "NumpadEnter") {
        return Key::Enter;
    }
    if (code == "Tab") {
        return shift ? Key::BackTab : Key::Tab;
    }
    if (code == "Escape") {
        return Key::Escape;
    }
    return std::nullopt;
}

// The same codes that KeyAt turns into Enter; the two lists have to agree.
bool Continues(const std::string& code) {
    return code == "Space" || code == "Enter" || code == "NumpadEnter";
}

std::string PadSource(int pad, const std::string& part) {
    return "pad " + std::to_string(pad) + " " + part;
}
} // namespace

bool WebKeyMapper::Intercepted(bool down, bool repeat, bool continues) {
    if (!interceptor_) {
        return false;
    }
    // A repeat is Other even for Space or Enter, so holding one down cannot count as a fresh
    // press.
    const WebContact contact = !continues || repeat ? WebContact::Other
                               : down               ? WebContact::Press
                                                    : WebContact::Release;
    return interceptor_(contact);
}

// A key goes up as what it went down as, so Tab let go after Shift is let go ends Shift+Tab.
bool WebKeyMapper::Handle(const WebKeyboard::Event& key) {
    // A key the interceptor keeps counts as used, even one KeyAt does not know.
    if (Intercepted(key.down, key.repeat, Continues(key.code))) {
        return true;
    }
    const std::string source = "key " + key.code;
    if (!key.down) {
        return held_.Release(source);
    }
    const std::optional<Key> mapped = KeyAt(key.code, key.shift);
    // A repeat of a mapped key presses nothing but is still reported as used.
    if (mapped && !key.repeat) {
        held_.Press(source, *mapped);
    }
    return mapped.has_value();
}

void WebKeyMapper::PollGamepads() {
    // This takes the snapshot that the status calls below read from, so it must come first.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const int count = emscripten_get_num_gamepads();
    for (int pad = 0; pad < count; ++pad) {
        EmscriptenGamepadEvent state;
        // The button numbers above hold for the standard mapping alone, so other pads are passed
        // over.
        if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected || std::string(state.mapping) != "standard") {
            continue;
        }
        const auto button = [&state](int index) {
            // A pad with fewer buttons reads as not pressing the missing ones.
            return index < state.numButtons && state.digitalButton[index] != 0;
        };
        Pad(PadSource(pad, "a"), button(kButtonA), Key::Enter, true);
        Pad(PadSource(pad, "up"), button(kDpadUp), Key::Up, false);
        Pad(PadSource(pad, "down"), button(kDpadDown), Key::Down, false);
        Pad(PadSource(pad, "left"), button(kDpadLeft), Key::Left, false);
        Pad(PadSource(pad, "right"), button(kDpadRight), Key::Right, false);
        const double x = state.numAxes > 0 ? state.axis[0] : 0.0;
        // Let go of one side before pushing the other, as a thumb does.
        const std::string left = PadSource(pad, "stick left");
        const std::string right = PadSource(pad, "stick right");
        // A part seen for the first time is created as false, meaning up. Both are read before Pad
        // changes them.
        const bool wasLeft = padParts_[left];
        const bool wasRight = padParts_[right];
        // When the stick jumps from -0.8 to 0.8 between two polls, this line releases Left and the
        // next presses Right.
        Pad(left, wasLeft ? x <= -kStickLetGo : x <= -kStickPressed, Key::Left, false);
        Pad(right, wasRight ? x >= kStickLetGo : x >= kStickPressed, Key::Right, false);
    }
}

// Only a change is an event, as the window's controllers send them.
void WebKeyMapper::Pad(const std::string& source, bool down, Key key, bool continues) {
    bool& was = padParts_[source];
    if (was == down) {
        return;
    }
    // Stored before the interceptor is asked, so a contact it keeps is not offered again on the
    // next poll.
    was = down;
    if (Intercepted(down, false, continues)) {
        return;
    }
    if (down) {
        held_.Press(source, key);
    } else {
        held_.Release(source);
    }
}
