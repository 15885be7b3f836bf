#pragma once

#include "platform/sdk/Locale.h"

#include <optional>
#include <string>
#include <string_view>

// A locale given by name at start: the window's from the environment, a headless run's
// from its command line.
class DesktopLocale : public Locale {
public:
    explicit DesktopLocale(std::string country) : country_(std::move(country)) {}

    std::string Country() override { return country_; }

    // The territory of a POSIX locale name ("de_DE.UTF-8" is DE); nothing for a name with
    // none ("C", "POSIX", "en").
    static std::optional<std::string> TerritoryOf(std::string_view localeName);
    // The region of a browser's language tag ("en-US" and "zh-Hant-TW" are US and TW);
    // nothing for a tag with none or with a region that is no country ("de", "es-419").
    static std::optional<std::string> TerritoryOfTag(std::string_view languageTag);

private:
    std::string country_;
};
