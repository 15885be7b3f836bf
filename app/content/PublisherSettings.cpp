/*
 * Loads the ads ids through SettingsFile, which settles environment against file, and then checks
 * the shape of the test device id. Nothing here throws for a bad setting: it is logged and the
 * field stays empty.
 */
#include "content/PublisherSettings.h"

#include "content/SettingsFile.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
constexpr const char* kWithoutIds = "the ads run without publisher ids";
} // namespace

bool PublisherSettings::IsTestDeviceId(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        // isxdigit accepts both cases, so lower-case letters are ruled out separately: "A" and "7"
        // pass, "a" does not. The casts matter because these functions are undefined for negative
        // char values.
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0 ||
            std::islower(static_cast<unsigned char>(c)) != 0) {
            return false;
        }
    }
    return true;
}

PublisherSettings PublisherSettings::Load(const fs::path& dataDir, const Env& env, const Log& log) {
    const nlohmann::json ads = SettingsFile::ObjectSection(dataDir, "ads", kWithoutIds, log);
    PublisherSettings settings;
    settings.appId = SettingsFile::Text(ads, "ads", "appId", "SKIPSTONE_ADS_APP_ID", env, log);
    settings.rewardedVideoId = SettingsFile::Text(ads, "ads", "rewardedVideoId",
                                                  "SKIPSTONE_ADS_REWARDED_VIDEO_ID", env, log);
    settings.testDeviceId =
        SettingsFile::Text(ads, "ads", "testDeviceId", "SKIPSTONE_ADS_TEST_DEVICE_ID", env, log);
    // Empty means no test device and passes without a message. The log line describes the expected
    // form and leaves the value out.
    if (!settings.testDeviceId.empty() && !IsTestDeviceId(settings.testDeviceId)) {
        log("the ads test device id is not 32 upper-case hexadecimal digits; it is left out");
        settings.testDeviceId.clear();
    }
    return settings;
}
