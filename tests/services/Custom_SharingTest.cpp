/*
 * Shares through the game and directly through ShareAndroid, then checks the saved screenshot, the
 * traced share record, the clipboard and the opened links. The fixture's options route clipboard
 * and browser calls into vectors, while the share itself is read back from the session's trace.
 * Sending is delayed, so tests run frames after each call before they look. ShareAndroid needs no
 * data directory or fixture, and its record is checked right after the call.
 */
#include "services/Custom_Sharing.h"

#include "platform/render/Image.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"
#include "ui/LevelClearScreen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using nlohmann::json;

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.skipstone.game";

// Two by two pixels at four bytes each make the 16 bytes. Different shades give images that can be
// told apart after encoding.
Image Plain(std::uint8_t shade) {
    return Image{2, 2, std::vector<std::uint8_t>(16, shade)};
}

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened reads as an empty
// string, which fails the comparisons made on it.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Logged(const std::vector<json>& logs, const std::string& text) {
    for (const json& log : logs) {
        if (log["text"].get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The game with a data directory, its clipboard and browser written down.
class SharingTest : public ::testing::Test {
protected:
    // The callbacks capture this fixture, so a session built from these options must not outlive
    // it; the tests keep their sessions as locals.
    SessionOptions Options(bool withDataDir = true) {
        SessionOptions options;
        if (withDataDir) {
            options.dataDir = dir_.Path();
        }
        options.clipboard = [this](const std::string& text) { copied_.push_back(text); };
        options.openUrl = [this](const std::string& url) { opened_.push_back(url); };
        return options;
    }
    fs::path Screenshot() const { return dir_.Path() / "screenshot.png"; }

    TempDir dir_;
    std::vector<std::string> copied_;
    std::vector<std::string> opened_;
};

TEST_F(SharingTest, ASecondShareKeepsTheFirstImageAndEachSendsTheStoreLinkATenthLater) {
    TracedSession game(Options());
    game.RunFrames(2);

    Custom_Sharing::instance->ShareSpecificTexture(Plain(10));
    game.RunFrames(3);
    EXPECT_TRUE(game.Records("share").empty()) << "sent before a tenth of a second";
    game.RunFrames(5);
    // Eight frames have passed since the first call, and this image has another shade, so a
    // rewritten file would show.
    Custom_Sharing::instance->ShareSpecificTexture(Plain(200));
    game.RunFrames(10);

    // The file still holds shade 10 after shade 200 was shared: an existing screenshot is not
    // replaced.
    EXPECT_EQ(Read(Screenshot()), Plain(10).EncodePng());
    const std::vector<json> shares = game.Records("share");
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0]["subject"], "Skipstone");
    EXPECT_EQ(shares[0]["text"], "Awesome Puzzle game. Try it! " + kStorePage);
    EXPECT_EQ(shares[0]["type"], "text/html");
    EXPECT_EQ(shares[0]["stream"], json::array({kStorePage}));
    EXPECT_EQ(shares[0]["chooser"], false);
    // The clipboard receives the whole message and the browser only the link, once for each share.
    EXPECT_EQ(copied_, (std::vector<std::string>{shares[0]["text"], shares[0]["text"]}));
    EXPECT_EQ(opened_, (std::vector<std::string>{kStorePage, kStorePage}));
    EXPECT_EQ(game.Records("url").size(), 2u) << "the opened link is not traced";
    EXPECT_FALSE(fs::exists(dir_.Path() / "screenshot.png.partial"));
}

TEST_F(SharingTest, WithNoDataDirectoryNothingIsWrittenAndTheMessageStillGoes) {
    TracedSession game(Options(false));
    game.RunFrames(2);

    Custom_Sharing::instance->Share();
    game.RunFrames(10);

    EXPECT_TRUE(Logged(game.Records("log"), "no data directory: the shared image is not saved"));
    // The directory exists but was not given to the session, so it has to stay empty.
    EXPECT_TRUE(fs::is_empty(dir_.Path()));
    EXPECT_EQ(game.Records("share").size(), 1u);
}

TEST_F(SharingTest, TheClearScreensControlSharesTheIconWhereNothingDraws) {
    ScreensSession game({}, Options());
    game.Mark();

    LevelClearScreen::instance->EnableScreen(true);
    game.Frames(1);
    game.Press("ShareBtn");
    game.Frames(10);

    const std::string png = Read(Screenshot());
    // The checks below read up to byte 23, and substr throws when its start lies past the end, so
    // a short file must stop the test here.
    ASSERT_GT(png.size(), 24u);
    // A PNG starts with a byte that is not a letter, so its name is read from index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's width and height, big-endian: the icon is 256 square.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));
    EXPECT_EQ(game.Since("share").size(), 1u);
}

struct IntentCase {
    const char* name;
    std::string url;
    std::optional<std::vector<std::string>> files;
    bool chooser;
    json stream;
};

void PrintTo(const IntentCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ShareAndroidTest : public ::testing::TestWithParam<IntentCase> {};

// File links are refused by the desktop's browser, as any local file is.
TEST_P(ShareAndroidTest, BringsAlongTheLinkElseTheFilesInOrder) {
    // Declared before the session whose callback refers to it, so it is destroyed after the
    // session.
    std::vector<std::string> opened;
    SessionOptions options;
    options.openUrl = [&opened](const std::string& url) { opened.push_back(url); };
    TracedSession game(options);
    game.RunFrames(1);

    Custom_Sharing::ShareAndroid("body", "subject", GetParam().url, GetParam().files, "text/html",
                                 GetParam().chooser, "Select sharing app");

    const std::vector<json> shares = game.Records("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["stream"], GetParam().stream);
    EXPECT_EQ(shares[0]["chooser"], GetParam().chooser);
    EXPECT_EQ(shares[0]["chooserText"], "Select sharing app");
    // The row with two files puts file links in the stream but expects no opened address; only a
    // link given as url reaches the browser.
    EXPECT_EQ(opened.size(), GetParam().url.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Intents, ShareAndroidTest,
    ::testing::Values(
        IntentCase{"a link leaves the files out", kStorePage, std::vector<std::string>{"/d/a.png"},
                   false, json::array({kStorePage})},
        IntentCase{"no link two files", "", std::vector<std::string>{"/d/a.png", "/d/b.png"}, false,
                   json::array({"file:///d/a.png", "file:///d/b.png"})},
        IntentCase{"no link no files", "", std::nullopt, false, json::array()},
        IntentCase{"with the chooser", kStorePage, std::nullopt, true, json::array({kStorePage})}),
    ::testing::PrintToStringParamName());
} // namespace
