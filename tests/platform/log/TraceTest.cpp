/*
 * Checks the text that Trace writes: one JSON object per line, with the time and event name ahead
 * of the caller's fields. Most records go to a string stream given through SetOutput and are
 * compared as whole text, so key order and number format count as well as values. Floats passed
 * through Num, Vec and Rgba must come out in short form.
 */
#include "platform/log/Trace.h"

#include "support/RowName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {
struct NumCase {
    float value;
    const char* written;
};

// PrintToStringParamName builds the test names of the rows from this output.
void PrintTo(const NumCase& r, std::ostream* out) {
    *out << RowName("value", r.value);
}

class TraceNumTest : public ::testing::TestWithParam<NumCase> {};

TEST_P(TraceNumTest, FloatsAreWrittenInTheirShortestExactForm) {
    EXPECT_EQ(Trace::Fields(Trace::Num(GetParam().value)).dump(), GetParam().written);
}

// Widened to double, 0.1f would show as 0.10000000149011612, so the short form has to come from
// the float. Whole numbers keep a ".0", and NaN and infinity, which JSON can't express, become
// 0.0.
INSTANTIATE_TEST_SUITE_P(Values, TraceNumTest,
                         ::testing::Values(NumCase{0.1f, "0.1"}, NumCase{0.2f, "0.2"},
                                           NumCase{1.0f / 3.0f, "0.33333334"},
                                           NumCase{-2.5f, "-2.5"}, NumCase{2.0f, "2.0"},
                                           NumCase{16777216.0f, "16777216.0"},
                                           NumCase{1e-7f, "1e-07"},
                                           NumCase{std::numeric_limits<float>::quiet_NaN(), "0.0"},
                                           NumCase{std::numeric_limits<float>::infinity(), "0.0"}),
                         ::testing::PrintToStringParamName());

TEST(TraceTest, ARecordStartsWithTimeAndEventThenTheFieldsInTheirOrder) {
    std::ostringstream out;
    Trace trace;
    trace.SetOutput(&out);
    // A fixed clock makes the output predictable: 1/60 is 0.016666..., written to six decimals as
    // 0.016667.
    trace.SetClock([] { return 1.0 / 60.0; });
    trace.Record(
        "sound",
        {{"source", "AudioManager"}, {"clip", "hop"}, {"volume", Trace::Num(0.7f)}, {"pitch", 1}});
    trace.Record("particle", {{"name", "splash"}, {"pos", Trace::Vec(0.1f, -0.5f, 12)}});
    trace.Record("dump");
    EXPECT_EQ(out.str(), "{\"t\":0.016667,\"ev\":\"sound\",\"source\":\"AudioManager\",\"clip\":"
                         "\"hop\",\"volume\":0.7,\"pitch\":1}\n"
                         "{\"t\":0.016667,\"ev\":\"particle\",\"name\":\"splash\",\"pos\":[0.1,-0."
                         "5,12.0]}\n"
                         "{\"t\":0.016667,\"ev\":\"dump\"}\n");
}

// Written as one object, so a key is never there twice.
TEST(TraceTest, AFieldNamedAsTimeOrEventTakesItsPlace) {
    std::ostringstream out;
    Trace trace;
    trace.SetOutput(&out);
    // Without a clock the time is 0.0. "ev" keeps its second place although the caller lists it
    // last.
    trace.Record("state", {{"screen", "menu"}, {"ev", "mine"}});
    trace.Record("state", {{"t", 2}, {"screen", "menu"}});
    EXPECT_EQ(out.str(), "{\"t\":0.0,\"ev\":\"mine\",\"screen\":\"menu\"}\n"
                         "{\"t\":2,\"ev\":\"state\",\"screen\":\"menu\"}\n");
}

TEST(TraceTest, ColoursAreFourShortFloats) {
    EXPECT_EQ(Trace::Rgba(0.2f, 0.6f, 0.9f, 1).dump(), "[0.2,0.6,0.9,1.0]");
}

TEST(TraceTest, WithoutAnOutputNothingIsWrittenAndItSaysSo) {
    Trace trace;
    EXPECT_FALSE(trace.enabled());
    // This record is dropped, not held back until an output is set.
    trace.Record("log", {{"text", "x"}});
    std::ostringstream out;
    trace.SetOutput(&out);
    EXPECT_TRUE(trace.enabled());
    trace.Record("log", {{"text", "x"}});
    EXPECT_EQ(out.str(), "{\"t\":0.0,\"ev\":\"log\",\"text\":\"x\"}\n");
}

TEST(TraceTest, TextThatIsNotUtf8IsWrittenAsValidJson) {
    std::ostringstream out;
    Trace trace;
    trace.SetOutput(&out);
    // The bytes 0xff and 0xfe never occur in UTF-8. Each comes out as U+FFFD, the bytes ef bf bd,
    // and parse would throw if the line were not valid JSON.
    trace.Record("log", {{"text", "key\xff\xfe"}});
    const auto record = nlohmann::json::parse(out.str());
    EXPECT_EQ(record["text"], "key\xef\xbf\xbd\xef\xbf\xbd");
}
} // namespace
