/*
 * Typed reads over the untyped JSON that Value delivers: each getter asks Value once, takes null
 * as no setting and returns the fallback silently, but logs a value of the wrong type before
 * falling back.
 */
#include "platform/sdk/RemoteSettings.h"

#include "platform/log/Debug.h"

#include <cstdint>
#include <limits>

namespace {
void LogWrongType(const std::string& key, const char* expected) {
    Debug::Log("remote setting " + key + " is not " + expected + "; the default stays");
}
} // namespace

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
    nlohmann::json value = Value(key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_boolean()) {
        LogWrongType(key, "true or false");
        return fallback;
    }
    return value.get<bool>();
}

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    nlohmann::json value = Value(key);
    if (value.is_null()) {
        return fallback;
    }
    // Unsigned values are tested apart, since one above the signed 64-bit range would turn
    // negative in the second test. 3000000000 exceeds 2147483647 and falls back; so does 5.0, a
    // float.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : value.is_number_integer() &&
                                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        LogWrongType(key, "a whole number");
        return fallback;
    }
    return value.get<int>();
}
