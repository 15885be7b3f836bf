#pragma once

#include "content/ContentReader.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UITweener.h"

#include <array>
#include <string>
#include <utility>

// A content string that must be one of a fixed set of names; anything else fails naming
// the place and the names allowed.
template <class T, std::size_t N>
T Choice(const ContentReader& node, const std::string& key,
         const std::array<std::pair<const char*, T>, N>& choices) {
    const std::string value = node.String(key);
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (value == name) {
            return choice;
        }
        names += names.empty() ? name : std::string(", ") + name;
    }
    node.Fail(key, "one of " + names);
}

// The same for an optional key, which gives the fallback when it is absent.
template <class T, std::size_t N>
T Choice(const ContentReader& node, const std::string& key,
         const std::array<std::pair<const char*, T>, N>& choices, T fallback) {
    return node.Has(key) ? Choice(node, key, choices) : fallback;
}

inline constexpr std::array<std::pair<const char*, TweenStyle>, 3> kTweenStyles = {
    {{"once", TweenStyle::Once}, {"loop", TweenStyle::Loop}, {"pingPong", TweenStyle::PingPong}}};

inline constexpr std::array<std::pair<const char*, Ease>, 4> kEases = {
    {{"linear", Ease::Linear},
     {"inSine", Ease::InSine},
     {"outSine", Ease::OutSine},
     {"inOutSine", Ease::InOutSine}}};
