/*
 * Checks what remote settings accept, from a file and from single delivered values. A file
 * replaces the earlier value only if it is a JSON object within the size and depth limits, and a
 * value of the wrong type gives the caller's default.
 */
#include "platform/event/Subscription.h"
#include "platform/sdk/DesktopRemoteSettings.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
// A file taken by its size alone: exactly that many bytes.
std::string Padded(std::size_t bytes) {
    // The head is 29 bytes and the tail 2, so 40 bytes take 9 letters x; a size below 31 would
    // wrap the unsigned subtraction.
    const std::string head = R"({"RateFrequency": 2, "pad": ")";
    return head + std::string(bytes - head.size() - 2, 'x') + "\"}";
}

struct Answer {
    const char* name;
    std::string file;
    bool taken;
};

class RemoteFile : public ::testing::TestWithParam<Answer> {};

TEST_P(RemoteFile, OnlyAJsonObjectWithinTheSizeLimitIsTaken) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "remote-settings.json";
    std::ofstream(file, std::ios::binary) << GetParam().file;
    DesktopRemoteSettings remote;
    // The value 4 is the one a refused file must leave in place; its completion is counted
    // although the subscription comes after Deliver, because Tick announces it.
    remote.Deliver("RateFrequency", "4");
    int completions = 0;
    Subscription completed = remote.Completed().Subscribe([&](bool, bool, int) { ++completions; });
    remote.Tick(0.0f);

    remote.DeliverFile(file);
    remote.Tick(0.0f);

    EXPECT_EQ(remote.Value("RateFrequency"), GetParam().taken ? 2 : 4);
    EXPECT_EQ(completions, GetParam().taken ? 2 : 1);
}

// The object itself is one level, so seven arrays inside it make the allowed eight and eight
// arrays make nine.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteFile,
    ::testing::Values(
        Answer{"Object", R"({"RateFrequency": 2})", true},
        Answer{"Array", R"([{"RateFrequency": 2}])", false},
        Answer{"Broken", R"({"RateFrequency": 2)", false},
        Answer{"DeepAtTheLimit", R"({"RateFrequency": 2, "a": [[[[[[[1]]]]]]]})", true},
        Answer{"TooDeep", R"({"RateFrequency": 2, "a": [[[[[[[[1]]]]]]]]})", false},
        Answer{"AtTheLimit", Padded(DesktopRemoteSettings::kLargestFile), true},
        Answer{"OverTheLimit", Padded(DesktopRemoteSettings::kLargestFile + 1), false}),
    [](const ::testing::TestParamInfo<Answer>& row) { return std::string(row.param.name); });

struct Typed {
    const char* name;
    const char* text;
    bool asBool;
    int asInt;
};

class RemoteTypes : public ::testing::TestWithParam<Typed> {};

TEST_P(RemoteTypes, AValueOfTheWrongTypeKeepsTheDefault) {
    DesktopRemoteSettings remote;
    remote.Deliver("Key", GetParam().text);

    EXPECT_EQ(remote.GetBool("Key", true), GetParam().asBool);
    EXPECT_EQ(remote.GetInt("Key", 4), GetParam().asInt);
}

// The value 4294967296 is 2^32, which cut to 32 bits would give 0 and not the default 4.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteTypes,
    ::testing::Values(Typed{"False", "false", false, 4}, Typed{"Two", "2", true, 2},
                      Typed{"Negative", "-3", true, -3}, Typed{"Fraction", "2.5", true, 4},
                      Typed{"Text", "yes", true, 4}, Typed{"TooLarge", "4294967296", true, 4},
                      Typed{"Null", "null", true, 4}, Typed{"OutOfRange", "1e400", true, 4}),
    [](const ::testing::TestParamInfo<Typed>& row) { return std::string(row.param.name); });
} // namespace
