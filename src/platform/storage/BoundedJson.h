#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// JSON read from a file a player can edit: nested no deeper than a limit, so no file can
// exhaust the stack, and faults described by place only, since the library's own messages
// quote the text, which may hold a secret.
class BoundedJson {
public:
    // None when the text is not JSON or nests too deep; problem then says so ("is not valid
    // JSON at byte N", "nests deeper than N levels"), ready to follow the file's name.
    static std::optional<nlohmann::json> Parse(const std::string& text, int maxDepth,
                                               std::string& problem);
};
