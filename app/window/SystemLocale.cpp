/*
 * Derives country and language from the same locale string, looked up through the caller's env
 * function.
 */
#include "window/SystemLocale.h"

#include "platform/lang/LocaleLanguage.h"
#include "platform/sdk/DesktopLocale.h"

namespace {
const char* FirstSet(const std::function<const char*(const char*)>& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(variable);
        // An empty variable counts as unset, so an empty LC_ALL falls through to LC_MESSAGES; a
        // non-empty one ends the search even if it names no territory.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}
} // namespace

std::string SystemCountry(const std::function<const char*(const char*)>& env) {
    const char* locale = FirstSet(env);
    return locale ? DesktopLocale::TerritoryOf(locale).value_or("GB") : "GB";
}

std::string SystemLanguage(const std::function<const char*(const char*)>& env) {
    const char* locale = FirstSet(env);
    return locale ? LanguageOfLocale(locale) : std::string();
}
