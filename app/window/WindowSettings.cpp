/*
 * Reads and writes the window's entry in the shared settings file. Each call reads the file
 * afresh, so no state is held here, and Save changes the entry it has just read instead of writing
 * a new one. Values are checked on the way in, and an unusable one counts as absent.
 */
#include "window/WindowSettings.h"

#include "content/SettingsFile.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// The range is checked as long long before narrowing, so 4294967297 is refused instead of turning
// into 1. A number written as 540.0 is not an integer here and gives nothing.
std::optional<int> IntAt(const nlohmann::json& node, const char* key, int min, int max) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    auto value = it->get<long long>();
    if (value < min || value > max) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

const nlohmann::json* WindowEntry(const SettingsFile& file) {
    const nlohmann::json* window = file.Section("window");
    return window != nullptr && window->is_object() ? window : nullptr;
}
} // namespace

fs::path WindowSettings::FileIn(const fs::path& dataDir) {
    return SettingsFile::FileIn(dataDir);
}

std::optional<WindowPlacement> WindowSettings::Load(const fs::path& dataDir, const Log& log) {
    const SettingsFile file = SettingsFile::Read(dataDir);
    if (file.problem()) {
        log(*file.problem() + "; it is moved aside when the window's size is next saved");
    }
    const nlohmann::json* window = WindowEntry(file);
    if (window == nullptr) {
        return std::nullopt;
    }
    auto width = IntAt(*window, "width", 1, 16384);
    auto height = IntAt(*window, "height", 1, 16384);
    if (!width || !height) {
        return std::nullopt;
    }
    WindowPlacement placement{{*width, *height}, std::nullopt};
    auto x = IntAt(*window, "x", -65536, 65536);
    auto y = IntAt(*window, "y", -65536, 65536);
    // One coordinate alone is no position, but the size is still returned.
    if (x && y) {
        placement.position = glm::ivec2(*x, *y);
    }
    return placement;
}

bool WindowSettings::Multisampling(const fs::path& dataDir) {
    const SettingsFile file = SettingsFile::Read(dataDir);
    const nlohmann::json* window = WindowEntry(file);
    if (window == nullptr) {
        return true;
    }
    auto it = window->find("multisampling");
    // Only a JSON boolean false matches; 0 or the string "false" leaves multisampling on.
    return it == window->end() || *it != false;
}

void WindowSettings::Save(const fs::path& dataDir, const WindowPlacement& placement,
                          const Log& log) {
    SettingsFile file = SettingsFile::Read(dataDir);
    const nlohmann::json* entry = WindowEntry(file);
    // Starting from a copy keeps keys this function doesn't set, such as multisampling.
    nlohmann::json window = entry != nullptr ? *entry : nlohmann::json::object();
    window["width"] = placement.size.x;
    window["height"] = placement.size.y;
    if (placement.position) {
        window["x"] = placement.position->x;
        window["y"] = placement.position->y;
    } else {
        // Without this, a position from an earlier save would stay beside the new size.
        window.erase("x");
        window.erase("y");
    }
    file.SetSection("window", std::move(window));
    file.Save(log);
}
