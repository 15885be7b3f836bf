/*
 * Turns queued key events into the held and pressed lists that the queries read, once per
 * BeginFrame. A lift arriving in the same frame as its press is put off to the next, so even a
 * quick tap is held for one frame.
 */
#include "platform/input/KeyInput.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<Key, std::string_view>, 8> kNames = {{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Enter, "Enter"},
    {Key::Tab, "Tab"},
    {Key::BackTab, "Shift+Tab"},
    {Key::Escape, "Escape"},
}};

bool Holds(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

void KeyInput::BeginFrame() {
    pressed_.clear();
    if (queued_.empty() && deferred_.empty()) {
        return;
    }
    std::vector<RawEvent> events = std::move(deferred_);
    // A moved-from vector has no guaranteed contents, and the loop below adds to this one again.
    deferred_.clear();
    // Deferred lifts are older, so they go first; after a new press of the same key they would end
    // it.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (const RawEvent& event : events) {
        if (event.kind == Kind::Down) {
            // Down again before its lift was taken in: it stays held.
            std::erase(deferred_, RawEvent{Kind::Up, event.key});
            if (!Holds(held_, event.key)) {
                held_.push_back(event.key);
                pressed_.push_back(event.key);
            }
        } else if (Holds(pressed_, event.key)) {
            // Down, Up, Down in one frame thus makes one press, still held.
            deferred_.push_back(event);
        } else {
            std::erase(held_, event.key);
        }
    }
}

bool KeyInput::IsHeld(Key key) const {
    return Holds(held_, key);
}

bool KeyInput::WasPressed(Key key) const {
    return Holds(pressed_, key);
}

// Looks past the current frame: a deferred lift already counts as up, then the key's last queued
// event decides. IsHeld may still say true meanwhile.
bool KeyInput::IsDown(Key key) const {
    bool down = Holds(held_, key);
    for (const RawEvent& event : deferred_) {
        down = down && !(event.key == key);
    }
    for (const RawEvent& event : queued_) {
        if (event.key == key) {
            down = event.kind == Kind::Down;
        }
    }
    return down;
}

std::string_view KeyInput::Name(Key key) {
    for (const auto& [known, name] : kNames) {
        if (known == key) {
            return name;
        }
    }
    return {};
}

// Matches exactly, case included: "Shift+Tab" gives BackTab, "shift+tab" none.
std::optional<Key> KeyInput::Named(std::string_view name) {
    for (const auto& [key, known] : kNames) {
        if (known == name) {
            return key;
        }
    }
    return std::nullopt;
}
