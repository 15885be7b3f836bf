/*
 * Turns one section of the settings into identifiers and secrets, checking each part on its own
 * and logging what cannot be used. Load fetches the section, then takes the identifiers, the
 * private key and the key list from it. The identifiers stand or fall alone, whereas the two
 * secrets are stored only as a pair, so testing either one for emptiness tells whether the record
 * is on.
 */
#include "content/AchievementSettings.h"

#include "content/SettingsFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr const char* kKeysVariable = "SKIPSTONE_ACHIEVEMENTS_KEYS";
constexpr const char* kKeyVariable = "SKIPSTONE_ACHIEVEMENTS_PRIVATE_KEY";
constexpr const char* kKeysSetting = "\"achievements\".\"keys\"";

// The readers below fill exactly one of the two: a list with at least one key, or the problem.
struct Keys {
    std::vector<std::string> list;
    // Why there is no usable list, naming the setting; empty when there is one.
    std::string problem;
};

// The cast matters where char is signed: a byte from 0x80 up would be negative and fail the
// comparison. Space and control bytes are refused.
bool IsPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

Keys KeysFromEnv(const std::string& text) {
    Keys keys;
    // The added comma lets getline see an empty last entry: "a,b" gives a and b, while "a,"
    // becomes "a,," and gives a and an empty item, which is refused. Blanks around an entry stay
    // part of it.
    std::istringstream items(text + ",");
    for (std::string item; std::getline(items, item, ',');) {
        if (item.empty()) {
            return {{}, std::string(kKeysVariable) + " holds an empty entry"};
        }
        keys.list.push_back(item);
    }
    return keys;
}

Keys KeysFromFile(const nlohmann::json& section) {
    const auto it = section.find("keys");
    if (it == section.end()) {
        return {{}, std::string(kKeysSetting) + " is not set (nor " + kKeysVariable + ")"};
    }
    const std::string where = std::string(kKeysSetting) + " in settings.json";
    if (!it->is_array()) {
        return {{}, where + " is not a list of texts"};
    }
    if (it->empty()) {
        return {{}, where + " is empty"};
    }
    Keys keys;
    for (const nlohmann::json& key : *it) {
        // The kind is tested first, because get throws a type error of its own on anything but a
        // text.
        if (!key.is_string() || key.get<std::string>().empty()) {
            return {{}, where + " holds an entry that is not a text"};
        }
        keys.list.push_back(key.get<std::string>());
    }
    return keys;
}

Keys ReadKeys(const nlohmann::json& section, const AchievementSettings::Env& env) {
    // A variable set to empty text counts as unset. Once it holds text its list is final: a
    // malformed one is reported and the file's list is not tried.
    if (const char* fromEnv = env(kKeysVariable); fromEnv != nullptr && *fromEnv != '\0') {
        return KeysFromEnv(fromEnv);
    }
    return KeysFromFile(section);
}

std::vector<std::string> ReadAndroidIds(const nlohmann::json& section,
                                        const AchievementSettings::Log& log) {
    const auto it = section.find("androidIds");
    if (it == section.end()) {
        return {};
    }
    std::vector<std::string> ids;
    // All or nothing: one bad entry drops the whole list. The length is counted in bytes.
    const bool ok =
        it->is_array() && it->size() == AchievementSettings::kAndroidIdCount &&
        std::all_of(it->begin(), it->end(), [](const nlohmann::json& id) {
            return id.is_string() &&
                   id.get<std::string>().size() == AchievementSettings::kAndroidIdLength &&
                   IsPrintable(id.get<std::string>());
        });
    if (!ok) {
        // The numbers in this text are written out, so they have to follow kAndroidIdCount and
        // kAndroidIdLength.
        log("\"achievements\".\"androidIds\" in settings.json is not 30 texts of 18 printable "
            "characters; the numbered achievements have no identifiers");
        return {};
    }
    for (const nlohmann::json& id : *it) {
        ids.push_back(id.get<std::string>());
    }
    return ids;
}
} // namespace

AchievementSettings AchievementSettings::Load(const fs::path& dataDir, const Env& env,
                                              const Log& log) {
    const nlohmann::json section = SettingsFile::ObjectSection(
        dataDir, "achievements",
        "the achievements have no identifiers and the tamper-evident record is off", log);
    AchievementSettings settings;
    settings.androidIds = ReadAndroidIds(section, log);
    std::string privateKey =
        SettingsFile::Text(section, "achievements", "privateKey", kKeyVariable, env, log);
    Keys keys = ReadKeys(section, env);
    // One message at most: when both secrets are unusable, only the private key is told.
    if (privateKey.empty()) {
        log(std::string("the tamper-evident record is off: \"achievements\".\"privateKey\" is "
                        "not set or not text (nor ") +
            kKeyVariable + ")");
    } else if (!keys.problem.empty()) {
        log("the tamper-evident record is off: " + keys.problem);
    } else {
        settings.privateKey = std::move(privateKey);
        settings.keys = std::move(keys.list);
    }
    return settings;
}
