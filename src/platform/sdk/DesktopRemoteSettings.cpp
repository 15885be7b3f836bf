/*
 * Keeps the settings as one JSON object and announces changes later, from Tick. A file replaces
 * the whole object and a single value replaces one key; both set fetched_, so several deliveries
 * before a Tick are announced once.
 */
#include "platform/sdk/DesktopRemoteSettings.h"

#include "platform/log/Debug.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/RegularFile.h"

#include <optional>
#include <variant>

namespace {
constexpr const char* kIgnored = "; the remote settings are ignored";
} // namespace

nlohmann::json DesktopRemoteSettings::Value(const std::string& key) {
    auto found = values_.find(key);
    // An unknown key gives a JSON null, not an error.
    return found != values_.end() ? *found : nlohmann::json();
}

void DesktopRemoteSettings::DeliverFile(const std::filesystem::path& file) {
    std::optional<nlohmann::json> answer;
    try {
        answer = JsonFile::Read(file, {kLargestFile, kMaxDepth});
    } catch (const RegularFile::Error& e) {
        Debug::Log(e.what() + std::string(kIgnored));
        return;
    }
    if (!answer) {
        return;
    }
    if (!answer->is_object()) {
        Debug::Log(PrintableText(file.string()) + ": not a JSON object" + kIgnored);
        return;
    }
    // The new values can be read at once, before Tick announces them.
    values_ = std::move(*answer);
    fetched_ = true;
}

void DesktopRemoteSettings::Deliver(const std::string& key, const std::string& text) {
    auto parsed = JsonFile::Parse(text, kMaxDepth);
    auto* value = std::get_if<nlohmann::json>(&parsed);
    values_[key] = value != nullptr ? std::move(*value) : nlohmann::json(text);
    fetched_ = true;
}

void DesktopRemoteSettings::Tick(float) {
    if (fetched_) {
        // Cleared before the event is raised, so a handler that delivers again is announced at the
        // following Tick.
        fetched_ = false;
        RaiseCompleted(true, true, 0);
    }
}
