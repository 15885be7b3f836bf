#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The data directory's settings.json: a JSON object of the sections the game knows, read
// with a size and a depth limit. A file that is not what the game writes (not JSON, not an
// object, too large, nested too deep, holding other sections, or not a regular file) is never
// overwritten: saving first moves it aside to "settings.json.corrupt-N". The file may
// hold secrets, so only its owner may read it.
class SettingsFile {
public:
    using Log = std::function<void(const std::string&)>;

    // Every section the game reads; a new one is added here.
    static constexpr std::array<std::string_view, 3> kSections = {"window", "ads", "achievements"};
    // Deeper than anything the game writes, shallow enough for any writer's stack.
    static constexpr int kMaxDepth = 8;
    // Far more than the game writes; a larger file is refused unread.
    static constexpr std::size_t kLargestFile = 1024 * 1024;

    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);
    // Never blocks and never throws: whatever is wrong with the file is in problem().
    static SettingsFile Read(const std::filesystem::path& dataDir);
    using Env = std::function<const char*(const char*)>;
    // The section of the data directory's file as an object, empty when there is none; a
    // broken file or section is logged with what goes without it. No data directory: empty.
    static nlohmann::json ObjectSection(const std::filesystem::path& dataDir, std::string_view name,
                                        const std::string& without, const Log& log);
    // A text setting: its environment variable when set and not empty, else the section's
    // entry; an entry that is not text is logged and left out.
    static std::string Text(const nlohmann::json& section, std::string_view sectionName,
                            const char* key, const char* variable, const Env& env, const Log& log);

    // Null when the file has no such section.
    const nlohmann::json* Section(std::string_view name) const;
    void SetSection(std::string_view name, nlohmann::json value);
    // Why the file as it stands is not one the game wrote; none when it is or is missing.
    const std::optional<std::string>& problem() const { return problem_; }

    // Written beside and renamed over, so a crash never leaves half a file; nothing is
    // left beside it on a failure, which is logged. False when nothing was saved.
    bool Save(const Log& log) const;

private:
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    void Take(nlohmann::json value);
    bool WritePartial(const std::filesystem::path& partial, const Log& log) const;
    std::optional<std::filesystem::path> MoveAside(const Log& log) const;

    std::filesystem::path file_;
    nlohmann::json sections_ = nlohmann::json::object();
    std::optional<std::string> problem_;
};
