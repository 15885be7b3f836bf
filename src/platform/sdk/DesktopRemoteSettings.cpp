#include "platform/sdk/DesktopRemoteSettings.h"

#include "platform/log/Debug.h"

nlohmann::json DesktopRemoteSettings::Value(const std::string& key) {
    auto found = values_.find(key);
    return found != values_.end() ? *found : nlohmann::json();
}

void DesktopRemoteSettings::DeliverFile(std::string_view text) {
    if (text.size() > kLargestFile) {
        Debug::Log("remote settings ignored: the file is larger than 64 KiB");
        return;
    }
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        Debug::Log("remote settings ignored: the file is not a JSON object");
        return;
    }
    values_ = std::move(answer);
    fetched_ = true;
}

void DesktopRemoteSettings::Deliver(const std::string& key, const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    values_[key] = value.is_discarded() ? nlohmann::json(text) : value;
    fetched_ = true;
}

void DesktopRemoteSettings::Tick(float) {
    if (fetched_) {
        fetched_ = false;
        RaiseCompleted(true, true, 0);
    }
}
