/*
 * Writes the fuzz input as settings.json in a scratch directory, loads the achievement and window
 * settings from it, then saves a placement over it. Input that SettingsFile reads without a
 * problem must keep its other keys through the save. Any other input must turn up byte for byte
 * under settings.json.corrupt-1, beside a new file that holds nothing but the placement.
 */
#include "FuzzSupport.h"
#include "content/AchievementSettings.h"
#include "content/SettingsFile.h"
#include "window/WindowSettings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace {
const WindowPlacement kFallback{{300, 500}, glm::ivec2(-7, 11)};

// One directory serves the whole process, so each input has to clear it before writing its own
// file.
const ScratchDir& Dir() {
    static const ScratchDir dir;
    return dir;
}

// Saving keeps every other setting as it was and puts the placement under "window".
void CheckSaved(const nlohmann::json& before, const WindowPlacement& placement) {
    // The false argument makes a parse error yield a discarded value instead of an exception, so
    // bad output fails the is_object check below.
    nlohmann::json after = nlohmann::json::parse(Dir().Read("settings.json"), nullptr, false);
    Require(after.is_object(), "a saved file is a JSON object");
    after.erase("window");
    nlohmann::json others = before;
    // The input may have had a "window" of its own, which the save replaces, so it is left out of
    // the comparison on both sides.
    others.erase("window");
    Require(after == others, "saving keeps the other settings");
    const auto again = WindowSettings::Load(Dir().Path(), [](const std::string&) {});
    Require(again == placement, "the saved placement loads back");
}
} // namespace

// The record is on with both secrets and at least one key, or off with neither; the numbered
// identifiers are all thirty or none.
void CheckAchievements() {
    const AchievementSettings settings = AchievementSettings::Load(
        Dir().Path(), [](const char*) -> const char* { return nullptr; },
        [](const std::string&) {});
    Require(settings.privateKey.empty() == settings.keys.empty(),
            "the record has both secrets or neither");
    for (const std::string& key : settings.keys) {
        Require(!key.empty(), "no key is empty");
    }
    Require(settings.androidIds.empty() ||
                settings.androidIds.size() == AchievementSettings::kAndroidIdCount,
            "the numbered identifiers are all there or none");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Dir().Clear();
    Dir().Write("settings.json", bytes);
    const auto log = [](const std::string&) {};
    // Has to be read before Save, which changes the file being judged.
    const bool ours = !SettingsFile::Read(Dir().Path()).problem();
    CheckAchievements();
    const WindowPlacement placement = WindowSettings::Load(Dir().Path(), log).value_or(kFallback);
    WindowSettings::Save(Dir().Path(), placement, log);
    if (!ours) {
        Require(Dir().Read("settings.json.corrupt-1") == bytes,
                "a file the game did not write is moved aside as it was");
        CheckSaved(nlohmann::json::object(), placement);
        return 0;
    }
    CheckSaved(nlohmann::json::parse(bytes), placement);
    return 0;
}
