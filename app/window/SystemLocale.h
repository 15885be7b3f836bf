#pragma once

#include <functional>
#include <string>

// The country of the user's locale: the territory of LC_ALL, else LC_MESSAGES, else LANG,
// the first of them that is set ("de_DE.UTF-8" gives DE); GB when none names one.
std::string SystemCountry(const std::function<const char*(const char*)>& env);
// The language of the first of them that is set, as LanguageOfLocale reads it ("C" and
// "POSIX" are English); empty when none is set or it names no language.
std::string SystemLanguage(const std::function<const char*(const char*)>& env);
