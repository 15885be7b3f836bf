/*
 * Checks which addresses the desktop browser passes on and which it refuses with a log line. The
 * opener is replaced by a function that records the address, and the log is redirected into a
 * list, so nothing is really opened. Each row expects exactly one of the two outcomes: one address
 * opened and a silent log, or nothing opened and a single line.
 */
#include "platform/sdk/DesktopBrowser.h"

#include "platform/log/Debug.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct AddressCase {
    const char* name;
    std::string url;
    // What the desktop is asked to open; empty when the address is refused.
    std::string opened;
};

// Becomes the row's test name, so RowName is applied to names that contain spaces.
void PrintTo(const AddressCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class DesktopBrowserTest : public ::testing::TestWithParam<AddressCase> {
protected:
    DesktopBrowserTest() {
        // The log sink is shared by the whole program and this one points into the fixture, so the
        // earlier sink is kept and the destructor puts it back.
        previous_ =
            Debug::SetSink([this](Debug::Level, const std::string& line) { log_.push_back(line); });
    }
    ~DesktopBrowserTest() override { Debug::SetSink(previous_); }

    std::vector<std::string> opened_;
    std::vector<std::string> log_;
    Debug::Sink previous_;
};

TEST_P(DesktopBrowserTest, OpensWebAndStoreAddressesOnlyAndSaysWhyNot) {
    DesktopBrowser browser([this](const std::string& url) { opened_.push_back(url); });

    browser.OpenURL(GetParam().url);

    if (GetParam().opened.empty()) {
        EXPECT_TRUE(opened_.empty());
        ASSERT_EQ(log_.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log_[0].rfind("not opened: ", 0), 0u) << log_[0];
        // Matters for the row of 2049 characters: the log line must shorten the address.
        EXPECT_LT(log_[0].size(), 300u) << "the refusal echoes a long address";
    } else {
        EXPECT_EQ(opened_, std::vector<std::string>{GetParam().opened});
        EXPECT_TRUE(log_.empty());
    }
}

// The fixed part is 18 characters long, so the whole is exactly 2048, the longest length accepted;
// one more x is refused.
const std::string kLongest = "https://a.example/" + std::string(2048 - 18, 'x');

// A market address keeps its query and only changes to the store's web page. Shell characters must
// come through unchanged, while a space or a control byte, 0x7f included, refuses the whole
// address. Schemes are matched by case, so HTTPS is refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DesktopBrowserTest,
    ::testing::Values(
        AddressCase{"secure web", "https://skipstone.example/privacy",
                    "https://skipstone.example/privacy"},
        AddressCase{"plain web", "http://skipstone.example/", "http://skipstone.example/"},
        AddressCase{"store scheme becomes its web page", "market://details?id=com.skipstone.game",
                    "https://play.google.com/store/apps/details?id=com.skipstone.game"},
        AddressCase{"shell characters stay one address",
                    "https://a.example/?q=$(rm${IFS}-rf)`x`;|&",
                    "https://a.example/?q=$(rm${IFS}-rf)`x`;|&"},
        AddressCase{"the longest address", kLongest, kLongest},
        AddressCase{"one byte too long", kLongest + "x", ""},
        AddressCase{"local file", "file:///etc/passwd", ""},
        AddressCase{"no scheme", "skipstone.example", ""}, AddressCase{"an option", "--help", ""},
        AddressCase{"upper case scheme", "HTTPS://skipstone.example", ""},
        AddressCase{"script scheme", "javascript:alert(1)", ""},
        AddressCase{"a space", "https://a.example/x y", ""},
        AddressCase{"a newline", "https://a.example/\nfile:///etc/passwd", ""},
        AddressCase{"a tab", "https://a.example/\tx", ""},
        AddressCase{"a delete byte", "https://a.example/\x7f", ""}, AddressCase{"empty", "", ""}),
    ::testing::PrintToStringParamName());

TEST(DesktopBrowser, WithNowhereToOpenStillRefusesWhatTheDesktopWouldNot) {
    std::vector<std::string> log;
    Debug::Sink previous =
        Debug::SetSink([&log](Debug::Level, const std::string& line) { log.push_back(line); });
    // Without an opener an acceptable address leaves no log line, so the single line expected
    // below belongs to the file address.
    DesktopBrowser browser;

    browser.OpenURL("https://skipstone.example/");
    browser.OpenURL("file:///etc/passwd");

    // Restored before the checks, because a failed ASSERT returns at once and would leave a sink
    // that refers to the local log.
    Debug::SetSink(previous);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'file:///etc/passwd' is not a web or store address"), std::string::npos)
        << log[0];
}
} // namespace
