#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The achievements' publisher settings, under "achievements" in the data directory's
// settings.json: "androidIds", the games service's 30 identifiers of 18 characters, and the
// tamper-evident record's secrets "privateKey" and "keys" (a list), each secret overridden
// by its environment variable (SKIPSTONE_ACHIEVEMENTS_PRIVATE_KEY, and
// SKIPSTONE_ACHIEVEMENTS_KEYS as a comma-separated list). No message ever shows a value.
struct AchievementSettings {
    static constexpr std::size_t kAndroidIdCount = 30;
    static constexpr std::size_t kAndroidIdLength = 18;

    // None, or all 30.
    std::vector<std::string> androidIds;
    // Both empty when the record is off: a secret missing or malformed, or no keys at all.
    std::string privateKey;
    std::vector<std::string> keys;

    using Log = std::function<void(const std::string&)>;
    using Env = std::function<const char*(const char*)>;

    static AchievementSettings Load(const std::filesystem::path& dataDir, const Env& env,
                                    const Log& log);
};
