/*
 * Extracts a two-letter territory from a locale name by cutting between the underscore and any
 * encoding or modifier suffix.
 */
#include "platform/sdk/DesktopLocale.h"

#include <cctype>

std::optional<std::string> DesktopLocale::TerritoryOf(std::string_view localeName) {
    std::size_t underscore = localeName.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = localeName.substr(underscore + 1);
    // Without a suffix find_first_of gives npos, and substr then takes the whole rest.
    std::string_view territory = rest.substr(0, rest.find_first_of(".@"));
    if (territory.size() != 2) {
        return std::nullopt;
    }
    std::string code;
    for (char c : territory) {
        // The cast keeps isalpha defined for negative char values.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            return std::nullopt;
        }
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}
