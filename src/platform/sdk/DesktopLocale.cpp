/*
 * Finds a two-letter country code in a POSIX locale name or in a browser's language tag. Each
 * parser only cuts out the piece where the country should stand; CountryCode then checks it and
 * puts it in capitals.
 */
#include "platform/sdk/DesktopLocale.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
std::optional<std::string> CountryCode(std::string_view letters) {
    if (letters.size() != 2) {
        return std::nullopt;
    }
    std::string code;
    for (char c : letters) {
        // The cast is needed because std::isalpha is undefined for negative char values, which
        // bytes beyond ASCII can be.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            return std::nullopt;
        }
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}
} // namespace

std::optional<std::string> DesktopLocale::TerritoryOf(std::string_view localeName) {
    std::size_t underscore = localeName.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = localeName.substr(underscore + 1);
    // With no suffix find_first_of gives npos, and substr then takes all that is left.
    return CountryCode(rest.substr(0, rest.find_first_of(".@")));
}

// Language, then an optional script of four letters, then the region.
std::optional<std::string> DesktopLocale::TerritoryOfTag(std::string_view languageTag) {
    std::vector<std::string_view> subtags;
    // The <= keeps an empty last subtag: "en-" gives "en" and "", and CountryCode refuses the
    // empty one. After the last subtag, end + 1 passes the size and ends the loop.
    for (std::size_t start = 0; start <= languageTag.size();) {
        const std::size_t end =
            std::min(languageTag.find_first_of("-_", start), languageTag.size());
        subtags.push_back(languageTag.substr(start, end - start));
        start = end + 1;
    }
    std::size_t region = 1;
    if (region < subtags.size() && subtags[region].size() == 4) {
        ++region;
    }
    return region < subtags.size() ? CountryCode(subtags[region]) : std::nullopt;
}
