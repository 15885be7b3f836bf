#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Every JSON text the game reads, a file or a script's value, read one way: nested no
// deeper than a limit, so no text can exhaust the stack of whoever copies the value, and
// every fault told in the game's own words by place only, never the library's, which quote
// the text, and the text may hold a secret.
class JsonFile {
public:
    struct Limits {
        std::size_t largest; // bytes
        int depth;           // arrays and objects inside one another
    };

    // What is wrong ("a number out of range"), the byte the reading stopped at, counted from
    // 1, and the JSON path it stood in ("/themes/1").
    struct Fault {
        std::string what;
        std::size_t byte = 0;
        std::string path;
        // Past the depth limit, whatever the rest of the text holds.
        bool tooDeep = false;

        // "WHAT at byte N".
        std::string Text() const;
    };

    static std::variant<nlohmann::json, Fault> Parse(std::string_view text, int depth);
    // "FILE: WHAT at byte N".
    static std::string Describe(const std::filesystem::path& file, const Fault& fault);
    // A file of the data directory, read as RegularFile reads one; none when there is no such
    // file. Throws RegularFile::Error naming the file when it cannot be read, is larger than
    // the limit (and is then left unread) or is not JSON.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, Limits limits);
};
