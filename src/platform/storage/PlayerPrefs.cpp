/*
 * Static calls that forward to the prefs store of the current engine, looked up afresh each time,
 * so nothing is kept here. Reads turn a missing value into the caller's default. Writes go to the
 * store first and then, with tracing on, into the trace as a "pref" record.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"

#include <nlohmann/json.hpp>

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Engine::Current().prefs().FindInt(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Engine& engine = Engine::Current();
    engine.prefs().SetInt(key, value);
    // Tested here so that the record's fields are not built when tracing is off.
    if (engine.trace().enabled()) {
        engine.trace().Record("pref", {{"key", key}, {"int", value}});
    }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::Current().prefs().FindText(key).value_or(std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Engine& engine = Engine::Current();
    engine.prefs().SetText(key, value);
    if (engine.trace().enabled()) {
        engine.trace().Record("pref", {{"key", key}, {"text", value}});
    }
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Engine::Current().prefs().HasKey(key);
}

std::uint64_t PlayerPrefs::Writes() {
    return Engine::Current().prefs().writes();
}
