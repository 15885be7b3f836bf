#pragma once

#include <functional>
#include <string>

// The country of the user's locale: the territory of LC_ALL, else LC_MESSAGES, else LANG,
// the first of them that is set ("de_DE.UTF-8" gives DE); GB when none names one.
std::string SystemCountry(const std::function<const char*(const char*)>& env);
