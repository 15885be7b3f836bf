/*
 * Checks, in one table of names and results, how LanguageOfLocale takes the language code from a
 * locale's name.
 */
#include "platform/lang/LocaleLanguage.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleLanguageCase : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageCase, IsTheCodeBeforeTerritoryCodesetAndModifier) {
    EXPECT_EQ(LanguageOfLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// A code has two or three letters and comes out in lower case: DE_de gives de, while d, deut and
// 1a give an empty string. C and POSIX count as English. Rows are named by index because locale
// names hold characters a gtest name may not.
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleLanguageCase,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", "de"}, LocaleCase{"fr_CA", "fr"},
                      LocaleCase{"es", "es"}, LocaleCase{"de-AT", "de"},
                      LocaleCase{"ca_ES@valencia", "ca"}, LocaleCase{"ast_ES.UTF-8", "ast"},
                      LocaleCase{"DE_de", "de"}, LocaleCase{"C", "en"}, LocaleCase{"C.UTF-8", "en"},
                      LocaleCase{"POSIX", "en"}, LocaleCase{"", ""}, LocaleCase{"d", ""},
                      LocaleCase{"deut_DE", ""}, LocaleCase{"1a_XX", ""}, LocaleCase{"_DE", ""}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });
} // namespace
