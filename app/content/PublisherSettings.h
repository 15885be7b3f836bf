#pragma once

#include "content/AchievementSettings.h"

#include <filesystem>
#include <functional>
#include <string>

// The publisher's ids at the ads network: from "ads" in the data directory's
// settings.json, each overridden by its environment variable (SKIPSTONE_ADS_APP_ID,
// SKIPSTONE_ADS_REWARDED_VIDEO_ID, SKIPSTONE_ADS_TEST_DEVICE_ID). They are secrets: no
// message ever shows one.
struct PublisherSettings {
    std::string appId;
    std::string rewardedVideoId;
    // 32 upper-case hexadecimal digits, or empty.
    std::string testDeviceId;
    // Loaded on their own, with AchievementSettings::Load.
    AchievementSettings achievements;

    using Log = std::function<void(const std::string&)>;
    using Env = std::function<const char*(const char*)>;

    // A missing file means no ids; a broken file or a malformed test device id is logged
    // and left out.
    static PublisherSettings Load(const std::filesystem::path& dataDir, const Env& env,
                                  const Log& log);
    static bool IsTestDeviceId(const std::string& text);
};
