/*
 * Keeps a map from source to key and searches it for other holders, so KeyInput hears only of a
 * key's first press and last release.
 */
#include "platform/input/HeldKeys.h"

void HeldKeys::Press(std::string_view source, Key key) {
    if (holding_.contains(source)) {
        return;
    }
    if (!Held(key)) {
        keys_->Down(key);
    }
    holding_.emplace(source, key);
}

bool HeldKeys::Release(std::string_view source) {
    const auto it = holding_.find(source);
    if (it == holding_.end()) {
        return false;
    }
    const Key key = it->second;
    // Erased before Held is asked, or this source would count as a holder and the key would stay
    // down.
    holding_.erase(it);
    if (!Held(key)) {
        keys_->Up(key);
    }
    return true;
}

bool HeldKeys::Held(Key key) const {
    for (const auto& [source, held] : holding_) {
        if (held == key) {
            return true;
        }
    }
    return false;
}

void HeldKeys::ReleaseAll() {
    while (!holding_.empty()) {
        Release(holding_.begin()->first);
    }
}
