/*
 * Checks how a two-letter territory is taken from a POSIX locale name and from a language tag, in
 * capitals whatever the input's case, with nullopt when there is none.
 */
#include "platform/sdk/DesktopLocale.h"

#include <gtest/gtest.h>

namespace {
struct Name {
    const char* locale;
    std::optional<std::string> territory;
};

class TerritoryOf : public ::testing::TestWithParam<Name> {};

TEST_P(TerritoryOf, IsTheTwoLettersAfterTheLanguage) {
    EXPECT_EQ(DesktopLocale::TerritoryOf(GetParam().locale), GetParam().territory);
}

// Encoding and modifier suffixes are cut off, and the digits of en_001 do not count as a
// territory.
INSTANTIATE_TEST_SUITE_P(Names, TerritoryOf,
                         ::testing::Values(Name{"de_DE.UTF-8", "DE"}, Name{"en_GB", "GB"},
                                           Name{"pt_br.utf8", "BR"}, Name{"sr_RS@latin", "RS"},
                                           Name{"C", std::nullopt}, Name{"POSIX", std::nullopt},
                                           Name{"en", std::nullopt}, Name{"en_001", std::nullopt},
                                           Name{"C.UTF-8", std::nullopt}));

class TerritoryOfTag : public ::testing::TestWithParam<Name> {};

TEST_P(TerritoryOfTag, IsTheRegionAfterTheLanguageAndItsScript) {
    EXPECT_EQ(DesktopLocale::TerritoryOfTag(GetParam().locale), GetParam().territory);
}

// A four-letter script such as Hant may stand before the region, an underscore works as a
// separator, and subtags after the region are ignored.
INSTANTIATE_TEST_SUITE_P(
    Tags, TerritoryOfTag,
    ::testing::Values(Name{"en-US", "US"}, Name{"de-de", "DE"}, Name{"zh-Hant-TW", "TW"},
                      Name{"sr-Latn-RS", "RS"}, Name{"en_GB", "GB"}, Name{"de", std::nullopt},
                      Name{"es-419", std::nullopt}, Name{"zh-Hans", std::nullopt},
                      Name{"", std::nullopt}, Name{"-", std::nullopt},
                      Name{"en-US-u-ca-buddhist", "US"}, Name{"en-1U", std::nullopt}));
} // namespace
