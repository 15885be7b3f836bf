#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// What the player reads, for game code: an English message in the running engine's
// language (Catalogue), placeholders filled in from the arguments.
class Messages {
public:
    static std::string Text(std::string_view id);
    static std::string Format(std::string_view id, std::initializer_list<std::string_view> args);
};
