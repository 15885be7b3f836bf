/*
 * Maps key, controller button and stick events to the engine's keys, and reports each to held_
 * together with a text naming what holds it. Presses and releases are matched by that text, so it
 * must come out the same for both. Two sources can hold one key at once, such as the left arrow
 * and a d-pad.
 */
#include "platform/backend/sdl/SdlKeyMapper.h"

#include <optional>
#include <string>

namespace {
// Half of the axis's reach of 32768.
constexpr Sint16 kStickPressed = 16384;
// About a third. The gap stops a stick resting near one threshold from flickering: pressed at
// 17000, it still holds at 12000 and lets go at 10000.
constexpr Sint16 kStickLetGo = 10923;

std::optional<Key> KeyAt(SDL_Scancode code, Uint16 modifiers) {
    switch (code) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_TAB:
        return (modifiers & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

std::optional<Key> KeyOf(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    default:
        return std::nullopt;
    }
}

// What holds a key, by device: the keyboard's scancodes, and each controller's parts.
std::string KeySource(SDL_Scancode code) {
    return "key " + std::to_string(code);
}

// The controller's instance id keeps the same button on two pads apart, as in "pad 0 button 3" and
// "pad 1 button 3".
std::string PadSource(SDL_JoystickID which, const std::string& part) {
    return "pad " + std::to_string(which) + " " + part;
}
} // namespace

bool SdlKeyMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return HandleKeyboard(event.key);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return HandleButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
        return HandleAxis(event.caxis);
    default:
        return false;
    }
}

// A key goes up as what it went down as, so Tab let go after Shift is let go ends Shift+Tab.
bool SdlKeyMapper::HandleKeyboard(const SDL_KeyboardEvent& key) {
    const std::string source = KeySource(key.keysym.scancode);
    if (key.type == SDL_KEYUP) {
        return held_.Release(source);
    }
    const std::optional<Key> mapped = KeyAt(key.keysym.scancode, key.keysym.mod);
    // A repeat makes no press but still counts as used, as the return value looks only at the
    // mapping.
    if (mapped && key.repeat == 0) {
        held_.Press(source, *mapped);
    }
    return mapped.has_value();
}

// A button's mapping never changes, so unlike the keyboard the release can go through it too.
bool SdlKeyMapper::HandleButton(const SDL_ControllerButtonEvent& button) {
    const std::optional<Key> mapped = KeyOf(static_cast<SDL_GameControllerButton>(button.button));
    if (!mapped) {
        return false;
    }
    const std::string source = PadSource(button.which, "button " + std::to_string(button.button));
    if (button.type == SDL_CONTROLLERBUTTONDOWN) {
        held_.Press(source, *mapped);
    } else {
        held_.Release(source);
    }
    return true;
}

// The two sides are separate sources, so a stick thrown from right to left in one event, say to
// -20000, releases Right and then presses Left. Between the thresholds nothing changes.
bool SdlKeyMapper::HandleAxis(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX) {
        return false;
    }
    const std::string left = PadSource(axis.which, "stick left");
    const std::string right = PadSource(axis.which, "stick right");
    // Let go of one side before pushing the other, as a thumb does.
    if (axis.value > -kStickLetGo) {
        held_.Release(left);
    }
    if (axis.value < kStickLetGo) {
        held_.Release(right);
    }
    if (axis.value <= -kStickPressed) {
        held_.Press(left, Key::Left);
    }
    if (axis.value >= kStickPressed) {
        held_.Press(right, Key::Right);
    }
    return true;
}
