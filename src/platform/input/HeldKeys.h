#pragma once

#include "platform/input/KeyInput.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The keys a backend's sources hold, each source named by the backend (a key's place on the
// keyboard, a controller's button, the side of its stick). A key goes down with the first
// source that holds it and up when the last lets go, so two hands on one key make one press.
class HeldKeys {
public:
    explicit HeldKeys(KeyInput& keys) : keys_(&keys) {}

    // Nothing when the source holds a key already.
    void Press(std::string_view source, Key key);
    // False when the source held nothing.
    bool Release(std::string_view source);
    // Every key let go (the window lost the focus, the page was hidden).
    void ReleaseAll();

private:
    bool Held(Key key) const;

    KeyInput* keys_;
    std::map<std::string, Key, std::less<>> holding_;
};
