#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

// The window's size and place when the game last closed, kept under "window" in the data
// directory's settings.json; the game's other sections in that file are kept as they are.
struct WindowPlacement {
    glm::ivec2 size{540, 960};
    std::optional<glm::ivec2> position;

    bool operator==(const WindowPlacement&) const = default;
};

class WindowSettings {
public:
    using Log = std::function<void(const std::string&)>;

    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    // None when there is no file or no usable "window" entry; a file that is not what the
    // game writes is logged and otherwise ignored.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& dataDir,
                                               const Log& log);
    // Off only when the "window" entry says "multisampling": false; Load logs what is
    // wrong with the file.
    static bool Multisampling(const std::filesystem::path& dataDir);
    // A file that is not what the game writes is moved aside first (see SettingsFile); the
    // entry's other settings stay.
    static void Save(const std::filesystem::path& dataDir, const WindowPlacement& placement,
                     const Log& log);
};
