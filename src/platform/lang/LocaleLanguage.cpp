/*
 * Takes the part of a locale name before its first separator and accepts it only if it is two or
 * three ASCII letters.
 */
#include "platform/lang/LocaleLanguage.h"

std::string LanguageOfLocale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // Tested before the length, which would refuse both names.
    if (code == "C" || code == "POSIX") {
        return "en";
    }
    if (code.size() < 2 || code.size() > 3) {
        return {};
    }
    std::string language;
    for (const char c : code) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower < 'a' || lower > 'z') {
            return {};
        }
        language += lower;
    }
    return language;
}
