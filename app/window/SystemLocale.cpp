/*
 * Picks the country from the first non-empty locale variable; if that one yields no territory, GB
 * is returned without trying the next.
 */
#include "window/SystemLocale.h"

#include "platform/sdk/DesktopLocale.h"

std::string SystemCountry(const std::function<const char*(const char*)>& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        return DesktopLocale::TerritoryOf(value).value_or("GB");
    }
    return "GB";
}
