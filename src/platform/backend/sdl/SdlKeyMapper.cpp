#include "platform/backend/sdl/SdlKeyMapper.h"

#include <optional>

namespace {
constexpr Sint16 kStickPressed = 16384;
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

// Sources of different devices never meet: the keyboard's below 2^32, each controller's above.
std::int64_t ControllerSource(SDL_JoystickID which, int part) {
    return (static_cast<std::int64_t>(which) + 1) << 32 | part;
}

constexpr int kStickLeft = 1000;
constexpr int kStickRight = 1001;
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
    const Source source = key.keysym.scancode;
    if (key.type == SDL_KEYUP) {
        const bool held = holding_.count(source) != 0;
        Release(source);
        return held;
    }
    const std::optional<Key> mapped = KeyAt(key.keysym.scancode, key.keysym.mod);
    if (mapped && key.repeat == 0) {
        Press(source, *mapped);
    }
    return mapped.has_value();
}

bool SdlKeyMapper::HandleButton(const SDL_ControllerButtonEvent& button) {
    const std::optional<Key> mapped = KeyOf(static_cast<SDL_GameControllerButton>(button.button));
    if (!mapped) {
        return false;
    }
    const Source source = ControllerSource(button.which, button.button);
    if (button.type == SDL_CONTROLLERBUTTONDOWN) {
        Press(source, *mapped);
    } else {
        Release(source);
    }
    return true;
}

bool SdlKeyMapper::HandleAxis(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX) {
        return false;
    }
    const Source left = ControllerSource(axis.which, kStickLeft);
    const Source right = ControllerSource(axis.which, kStickRight);
    // Let go of one side before pushing the other, as a thumb does.
    if (axis.value > -kStickLetGo) {
        Release(left);
    }
    if (axis.value < kStickLetGo) {
        Release(right);
    }
    if (axis.value <= -kStickPressed) {
        Press(left, Key::Left);
    }
    if (axis.value >= kStickPressed) {
        Press(right, Key::Right);
    }
    return true;
}

void SdlKeyMapper::Press(Source source, Key key) {
    if (holding_.count(source) != 0) {
        return;
    }
    if (!Held(key)) {
        keys_->Down(key);
    }
    holding_.emplace(source, key);
}

void SdlKeyMapper::Release(Source source) {
    const auto it = holding_.find(source);
    if (it == holding_.end()) {
        return;
    }
    const Key key = it->second;
    holding_.erase(it);
    if (!Held(key)) {
        keys_->Up(key);
    }
}

bool SdlKeyMapper::Held(Key key) const {
    for (const auto& [source, held] : holding_) {
        if (held == key) {
            return true;
        }
    }
    return false;
}

void SdlKeyMapper::ReleaseAll() {
    while (!holding_.empty()) {
        Release(holding_.begin()->first);
    }
}
