/*
 * Exercises saving and loading of window settings against real files, many of them damaged or odd.
 * A fixture owns a temporary directory and a list of logged lines; a test puts text, or something
 * that is not a regular file, where the settings belong, calls into WindowSettings, then inspects
 * the directory, the log or the result. Two parameterized suites extend the fixture to run one
 * scenario over a table of inputs. googletest builds a new fixture for each test, so neither files
 * nor log lines carry over.
 */
#include "window/WindowSettings.h"

#include "support/RowName.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
class WindowSettingsTest : public ::testing::Test {
protected:
    std::string Read() const {
        std::ifstream in(WindowSettings::FileIn(dir.Path()));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on. Opening truncates, so a loop can call this again and the new
    // text replaces the old.
    void Write(const std::string& text) const {
        std::ofstream(WindowSettings::FileIn(dir.Path()), std::ios::binary) << text;
    }
    // Stream-buffer iterators skip no whitespace and binary mode translates nothing, so results
    // can be compared byte for byte.
    static std::string ReadBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Spells out the expected name instead of asking WindowSettings, so a changed naming scheme
    // fails the tests. For n = 1 it is the settings path followed by ".corrupt-1".
    fs::path Aside(int n) const {
        return WindowSettings::FileIn(dir.Path()).string() + ".corrupt-" + std::to_string(n);
    }
    // Tests check that nothing is left under this name after a save, and one plants a pipe here
    // beforehand.
    fs::path Partial() const { return WindowSettings::FileIn(dir.Path()).string() + ".partial"; }

    TempDir dir;
    std::vector<std::string> log;
    WindowSettings::Log logger = [this](const std::string& line) { log.push_back(line); };
};

TEST_F(WindowSettingsTest, NoFileMeansNoPlacement) {
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowSettingsTest, SavedPlacementComesBack) {
    WindowPlacement placement{{600, 1000}, glm::ivec2(-40, 12)};
    WindowSettings::Save(dir.Path(), placement, logger);
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), placement);
    // Saving without a position after one with a position must drop the stored x and y, or Load
    // would bring back -40, 12.
    WindowPlacement sizeOnly{{300, 500}, std::nullopt};
    WindowSettings::Save(dir.Path(), sizeOnly, logger);
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), sizeOnly);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowSettingsTest, OtherSettingsInTheFileAreKept) {
    Write(R"({"ads": {"testDevice": "abc"}, "window": {"width": 1, "height": 1}})");
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    nlohmann::json saved = nlohmann::json::parse(Read());
    EXPECT_EQ(saved["ads"]["testDevice"], "abc");
    EXPECT_EQ(saved["window"]["width"], 540);
    auto perms = fs::status(WindowSettings::FileIn(dir.Path())).permissions();
    // The mask is octal 077, the group and other bits: mode 0600 leaves 0 and passes, 0644 would
    // leave 044 and fail.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(WindowSettingsTest, BrokenFileIsNeverOverwritten) {
    Write("{\"secret\": ");
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt);
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    EXPECT_EQ(ReadBytes(Aside(1)), "{\"secret\": ");
    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger),
              (WindowPlacement{{540, 960}, std::nullopt}));
    // Two lines for three calls: the last Load reads the freshly saved file and has nothing to
    // report, so index 1 is the line about the move.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("moved it aside to '" + Aside(1).string() + "'"), std::string::npos)
        << log[1];
    EXPECT_FALSE(fs::exists(Partial()));
}

struct Unusual {
    const char* name;
    std::string text;
    // A fragment that the single logged line must contain, not the whole message.
    const char* problem;
};

// PrintToStringParamName turns this output into the test's name suffix, so it has to be unique
// within the suite and made of characters googletest accepts in names.
void PrintTo(const Unusual& r, std::ostream* out) {
    *out << RowName(r.name);
}

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would add a second Test base.
class WindowSettingsUnusualFile : public WindowSettingsTest,
                                  public ::testing::WithParamInterface<Unusual> {};

// No Load comes first, so Save has to judge the old content on its own before replacing it.
TEST_P(WindowSettingsUnusualFile, IsMovedAsideByteForByteAndTheKnownSectionsStay) {
    Write(GetParam().text);
    WindowSettings::Save(dir.Path(), {{300, 500}, std::nullopt}, logger);

    EXPECT_EQ(ReadBytes(Aside(1)), GetParam().text);
    const nlohmann::json saved = nlohmann::json::parse(Read());
    EXPECT_EQ(saved["window"]["width"], 300);
    // One for "window", plus one if "ads" is there: a section such as "theme" that slipped through
    // would raise the size past the sum.
    EXPECT_EQ(saved.size(), 1u + saved.contains("ads"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(GetParam().problem), std::string::npos) << log[0];
    EXPECT_FALSE(fs::exists(Partial()));
}

// In the first row the object is level 1 and the first '[' , at byte 9, is level 2, so byte 16
// opens level 9. The second row reaches exactly 8 levels (two objects, six arrays) and must be
// reported for 'x' instead. 1e400 is beyond a double and its last digit is byte 26. In the last
// row the escape character is logged as visible text, and the names come out sorted, not in file
// order.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowSettingsUnusualFile,
    ::testing::Values(Unusual{"nested too deep",
                              R"({"ads": )" + std::string(100000, '[') + "1" +
                                  std::string(100000, ']') + "}",
                              "settings.json: nesting deeper than 8 levels at byte 16"},
                      Unusual{"deep but only below the limit",
                              R"({"ads": {"a": [[[[[[1]]]]]]}, "x": 1})", "does not know: 'x'"},
                      Unusual{"not an object", "[1, 2]", "is not a JSON object"},
                      Unusual{"a number out of range", R"({"window": {"width": 1e400}})",
                              "settings.json: a number out of range at byte 26"},
                      Unusual{"sections the game does not know",
                              R"({"ads": {"testDevice": "abc"}, "theme": "dark", "k\u001b": 1})",
                              "does not know: 'k\\x1b', 'theme'"}),
    ::testing::PrintToStringParamName());

TEST_F(WindowSettingsTest, AsideNumbersAreNeverReused) {
    // Occupies number 1 beforehand, so the save has to find 2 free and leave the older file's
    // content alone.
    std::ofstream(Aside(1)) << "older";
    Write("not json");
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    EXPECT_EQ(ReadBytes(Aside(1)), "older");
    EXPECT_EQ(ReadBytes(Aside(2)), "not json");
}

struct NotAFile {
    const char* name;
    // Creates the odd entry at the settings path; elsewhere is an existing file that a link can
    // point to.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
};

void PrintTo(const NotAFile& r, std::ostream* out) {
    *out << RowName(r.name);
}

class WindowSettingsNotAFile : public WindowSettingsTest,
                               public ::testing::WithParamInterface<NotAFile> {};

TEST_P(WindowSettingsNotAFile, IsNeitherOpenedNorFollowedAndIsMovedAside) {
    const fs::path elsewhere = dir.Path() / "elsewhere.json";
    std::ofstream(elsewhere) << R"({"window": {"width": 100, "height": 100}})";
    GetParam().make(WindowSettings::FileIn(dir.Path()), elsewhere);

    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt);
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    // symlink_status looks at the entry itself. Plain status would follow a link and accept it as
    // the regular file it points to.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(WindowSettings::FileIn(dir.Path()))));
    EXPECT_TRUE(fs::exists(fs::symlink_status(Aside(1))));
    // A save that wrote through the link would have changed this file.
    EXPECT_EQ(ReadBytes(elsewhere), R"({"window": {"width": 100, "height": 100}})");
    ASSERT_EQ(log.size(), 2u);
    // Passes if either phrase occurs. With both missing the sum is npos + npos, which wraps to the
    // same value as 2 * npos; with one found at 10, say, 10 + npos wraps to 9 and differs.
    EXPECT_NE(log[0].find("is not a regular file") + log[0].find("symbolic link"),
              2 * std::string::npos)
        << log[0];
    EXPECT_FALSE(fs::exists(Partial()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowSettingsNotAFile,
    ::testing::Values(NotAFile{"a pipe",
                               [](const fs::path& file, const fs::path&) {
                                   // Opening a pipe for reading normally blocks until a writer
                                   // appears, so code that opened it would hang the test.
                                   ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                               }},
                      NotAFile{"a directory", [](const fs::path& file,
                                                 const fs::path&) { fs::create_directory(file); }},
                      NotAFile{"a link to a file",
                               [](const fs::path& file, const fs::path& elsewhere) {
                                   fs::create_symlink(elsewhere, file);
                               }}),
    ::testing::PrintToStringParamName());

// Opening the pipe for writing would block with no reader, so Save has to replace the entry. That
// happens without a log line, unlike odd content at the settings path itself.
TEST_F(WindowSettingsTest, PartialThatIsAPipeIsReplacedNotWrittenThrough) {
    ASSERT_EQ(mkfifo(Partial().c_str(), 0600), 0);
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    EXPECT_EQ(WindowSettings::Load(dir.Path(), logger),
              (WindowPlacement{{540, 960}, std::nullopt}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Partial())));
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowSettingsTest, UnusableWindowEntriesAreIgnored) {
    // In order: not an object, height missing, zero width, width of the wrong type, height too
    // large. One bad dimension discards the whole placement.
    const char* cases[] = {
        R"({"window": 5})",
        R"({"window": {"width": 540}})",
        R"({"window": {"width": 0, "height": 960}})",
        R"({"window": {"width": "wide", "height": 960}})",
        R"({"window": {"width": 540, "height": 99999}})",
    };
    for (const char* text : cases) {
        Write(text);
        EXPECT_EQ(WindowSettings::Load(dir.Path(), logger), std::nullopt) << text;
    }
    // An x without a y costs only the position; the valid size is still loaded.
    Write(R"({"window": {"width": 540, "height": 960, "x": 5}})");
    auto placement = WindowSettings::Load(dir.Path(), logger);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->position, std::nullopt);
}

TEST_F(WindowSettingsTest, MultisamplingIsOffOnlyWhenTheWindowEntrySaysFalse) {
    EXPECT_TRUE(WindowSettings::Multisampling(dir.Path()));
    // Only a literal false inside the window object turns it off. The string "off", a window that
    // is not an object and text that does not parse leave it on, as does the absent file above.
    const std::pair<const char*, bool> cases[] = {
        {R"({"window": {"multisampling": false}})", false},
        {R"({"window": {"width": 540, "height": 960, "multisampling": false}})", false},
        {R"({"window": {"multisampling": true}})", true},
        {R"({"window": {"multisampling": "off"}})", true},
        {R"({"window": false})", true},
        {R"({"multisampling": false)", true},
    };
    for (const auto& [text, on] : cases) {
        Write(text);
        EXPECT_EQ(WindowSettings::Multisampling(dir.Path()), on) << text;
    }
}

TEST_F(WindowSettingsTest, SavingThePlacementKeepsTheMultisamplingChoice) {
    Write(R"({"window": {"width": 1, "height": 1, "x": 3, "y": 4, "multisampling": false}})");
    WindowSettings::Save(dir.Path(), {{540, 960}, std::nullopt}, logger);

    EXPECT_FALSE(WindowSettings::Multisampling(dir.Path()));
    const nlohmann::json saved = nlohmann::json::parse(Read());
    // Comparing the whole object also proves that the old x and y are gone, since the new
    // placement has no position.
    EXPECT_EQ(saved["window"], nlohmann::json::parse(R"({"width": 540, "height": 960,
                                                          "multisampling": false})"));
}
} // namespace
