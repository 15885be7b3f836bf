#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The saved keys, for game code: every read passes its default; every write reads back at
// once, is traced where it happens and reaches the file with the commit at the frame's end.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Changes with every write, so a reader may keep what it read while this stays the same.
    static std::uint64_t Writes();
};
