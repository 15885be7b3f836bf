#pragma once

#include <string>
#include <string_view>

// The language a locale's name speaks, as a lower-case code: "de_DE.UTF-8", "de-AT",
// "de@euro" and "de" all give "de"; "C" and "POSIX" (with a codeset or not) give "en". Empty
// when the name does not start with a language code of two or three letters.
std::string LanguageOfLocale(std::string_view locale);
