#include "content/PublisherSettings.h"

#include "content/SettingsFile.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// Through the settings file's own reader, so a link, a pipe or a deep file is refused there.
nlohmann::json ReadAds(const fs::path& dataDir, const PublisherSettings::Log& log) {
    if (dataDir.empty()) {
        return nlohmann::json::object();
    }
    const SettingsFile file = SettingsFile::Read(dataDir);
    if (file.problem()) {
        log(*file.problem() + "; the ads run without publisher ids");
        return nlohmann::json::object();
    }
    const nlohmann::json* ads = file.Section("ads");
    if (ads == nullptr) {
        return nlohmann::json::object();
    }
    if (!ads->is_object()) {
        log("\"ads\" in settings.json is not an object; the ads run without publisher ids");
        return nlohmann::json::object();
    }
    return *ads;
}

std::string Pick(const nlohmann::json& ads, const char* key, const char* variable,
                 const PublisherSettings::Env& env, const PublisherSettings::Log& log) {
    if (const char* fromEnv = env(variable); fromEnv != nullptr && *fromEnv != '\0') {
        return fromEnv;
    }
    auto it = ads.find(key);
    if (it == ads.end()) {
        return {};
    }
    if (!it->is_string()) {
        log(std::string("\"ads\".\"") + key + "\" in settings.json is not text; it is left out");
        return {};
    }
    return it->get<std::string>();
}
} // namespace

bool PublisherSettings::IsTestDeviceId(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0 ||
            std::islower(static_cast<unsigned char>(c)) != 0) {
            return false;
        }
    }
    return true;
}

PublisherSettings PublisherSettings::Load(const fs::path& dataDir, const Env& env, const Log& log) {
    const nlohmann::json ads = ReadAds(dataDir, log);
    PublisherSettings settings;
    settings.appId = Pick(ads, "appId", "SKIPSTONE_ADS_APP_ID", env, log);
    settings.rewardedVideoId =
        Pick(ads, "rewardedVideoId", "SKIPSTONE_ADS_REWARDED_VIDEO_ID", env, log);
    settings.testDeviceId = Pick(ads, "testDeviceId", "SKIPSTONE_ADS_TEST_DEVICE_ID", env, log);
    if (!settings.testDeviceId.empty() && !IsTestDeviceId(settings.testDeviceId)) {
        log("the ads test device id is not 32 upper-case hexadecimal digits; it is left out");
        settings.testDeviceId.clear();
    }
    return settings;
}
