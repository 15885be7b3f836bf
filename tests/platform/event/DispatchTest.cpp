/*
 * Runs callbacks through Dispatch and checks that whatever they throw ends there as one log line
 * naming the place. The fixture puts its own debug sink in for each test and gives the old one
 * back afterwards.
 */
#include "platform/event/Dispatch.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous =
            Debug::SetSink([this](Debug::Level, const std::string& s) { lines.push_back(s); });
    }
    void TearDown() override { Debug::SetSink(std::move(previous)); }

    Debug::Sink previous;
    Log lines;
};

TEST_F(DispatchTest, ACallbackThatReturnsLogsNothing) {
    int ran = 0;
    Dispatch("Update", [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(lines, Log{});
}

TEST_F(DispatchTest, AnyThrownValueIsCaughtAndLoggedWithWhereItHappened) {
    Dispatch("StartGame", [] { throw std::out_of_range("index 7"); });
    // An int has no what() to quote, so the line ends in a fixed text instead.
    Dispatch("tween completion", [] { throw 42; });
    EXPECT_EQ(lines, (Log{"error: exception in StartGame: index 7",
                          "error: exception in tween completion: unknown exception"}));
}
} // namespace
