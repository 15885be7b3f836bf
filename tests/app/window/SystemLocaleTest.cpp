#include "window/SystemLocale.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
struct Environment {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* country;
    const char* language;
};

class SystemLocale : public ::testing::TestWithParam<Environment> {};

TEST_P(SystemLocale, TheFirstVariableSetDecidesCountryAndLanguage) {
    const auto& variables = GetParam().variables;
    auto env = [&variables](const char* name) -> const char* {
        auto found = variables.find(name);
        return found != variables.end() ? found->second.c_str() : nullptr;
    };

    EXPECT_EQ(SystemCountry(env), GetParam().country);
    EXPECT_EQ(SystemLanguage(env), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLocale,
    ::testing::Values(
        Environment{"AllFirst", {{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "FR", "fr"},
        Environment{
            "MessagesNext", {{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE.UTF-8"}}, "IT", "it"},
        Environment{"EmptyIsUnset", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "DE", "de"},
        Environment{"PosixFirst", {{"LC_ALL", "POSIX"}, {"LANG", "es_ES.UTF-8"}}, "GB", "en"},
        Environment{"NoTerritory", {{"LANG", "C.UTF-8"}}, "GB", "en"},
        Environment{"NoLanguage", {{"LANG", "1234"}}, "GB", ""},
        Environment{"Nothing", {}, "GB", ""}),
    [](const ::testing::TestParamInfo<Environment>& row) { return std::string(row.param.name); });
} // namespace
