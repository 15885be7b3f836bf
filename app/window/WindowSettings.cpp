#include "window/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
enum class Read { Missing, Broken, Object };

struct FileState {
    Read state = Read::Missing;
    nlohmann::json value = nlohmann::json::object();
};

FileState ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || value.is_discarded() || !value.is_object()) {
        return {Read::Broken, nlohmann::json::object()};
    }
    return {Read::Object, std::move(value)};
}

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
} // namespace

fs::path WindowSettings::FileIn(const fs::path& dataDir) {
    return dataDir / "settings.json";
}

std::optional<WindowPlacement> WindowSettings::Load(const fs::path& dataDir, const Log& log) {
    FileState file = ReadFile(FileIn(dataDir));
    if (file.state == Read::Broken) {
        log(FileIn(dataDir).string() +
            " is not a JSON object; the window opens at its default size");
    }
    auto window = file.value.find("window");
    if (window == file.value.end() || !window->is_object()) {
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
    if (x && y) {
        placement.position = glm::ivec2(*x, *y);
    }
    return placement;
}

void WindowSettings::Save(const fs::path& dataDir, const WindowPlacement& placement,
                          const Log& log) {
    const fs::path file = FileIn(dataDir);
    FileState current = ReadFile(file);
    if (current.state == Read::Broken) {
        log(file.string() + " is not a JSON object; the window's size is not saved");
        return;
    }
    nlohmann::json window = {{"width", placement.size.x}, {"height", placement.size.y}};
    if (placement.position) {
        window["x"] = placement.position->x;
        window["y"] = placement.position->y;
    }
    current.value["window"] = window;

    // Written beside and renamed over, so a crash never leaves half a file.
    fs::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << current.value.dump(2) << '\n';
        if (!out) {
            log(partial.string() + " cannot be written; the window's size is not saved");
            return;
        }
    }
    std::error_code ec;
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(partial, file, ec);
    if (ec) {
        log(file.string() + " cannot be replaced (" + ec.message() +
            "); the window's size is not saved");
        fs::remove(partial, ec);
    }
}
