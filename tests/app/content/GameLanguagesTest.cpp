/*
 * Checks the list of languages in content.json and the message catalogues that go with it. The
 * first tests use the game's real assets: which languages there are, what is chosen for an unknown
 * one, and whether the catalogues match the English one. The others feed in made-up lists and .po
 * files and expect a ContentError that tells what is wrong.
 */
#include "content/GameLanguages.h"

#include "content/ContentError.h"
#include "support/GameFontForTests.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
const std::filesystem::path kAssets = SKIPSTONE_ASSET_DIR;

GameLanguages TheGames() {
    return GameLanguages(ContentReader::Load(kAssets / "content.json"));
}

TEST(GameLanguagesTest, TheGameSpeaksEnglishGermanFrenchAndSpanish) {
    const GameLanguages languages = TheGames();

    EXPECT_EQ(languages.codes(), (std::vector<std::string>{"en", "de", "fr", "es"}));
    EXPECT_EQ(languages.Listed(), "en, de, fr, es");
    EXPECT_EQ(languages.Choose("fr"), "fr");
    EXPECT_EQ(languages.Choose("pt"), "en") << "a language the game has not got";
    EXPECT_EQ(languages.Choose(""), "en") << "a locale that names none";
}

// Every language has every English message, and the font draws every letter of it.
TEST(GameLanguagesTest, EveryCatalogueTranslatesEveryEnglishMessageInLettersTheFontHas) {
    // English is the reference for the other catalogues. It must not be empty, or the loops below
    // would pass without checking anything.
    const Catalogue english = GameLanguages::Load(kAssets, "en");
    ASSERT_FALSE(english.messages().empty());
    for (const auto& [id, text] : english.messages()) {
        EXPECT_EQ(text, id) << "the English catalogue shows its messages as they are written";
    }
    const GameLanguages languages = TheGames();
    for (const std::string& code : languages.codes()) {
        const Catalogue catalogue = GameLanguages::Load(kAssets, code);
        EXPECT_EQ(catalogue.language(), code);
        // This loop finds missing messages and the next one finds messages English no longer has.
        // Together they require the same set of ids in both catalogues.
        for (const auto& [id, english_text] : english.messages()) {
            EXPECT_TRUE(catalogue.messages().contains(id)) << code << " lacks: " << id;
        }
        for (const auto& [id, text] : catalogue.messages()) {
            EXPECT_TRUE(english.messages().contains(id)) << code << " has a stale message: " << id;
            EXPECT_TRUE(GameFontForTests().Covers(text)) << code << ": " << text;
        }
    }
}

struct BadList {
    const char* scenario;
    const char* content;
};

void PrintTo(const BadList& c, std::ostream* out) {
    *out << RowName(c.scenario);
}

class GameLanguagesRefuse : public ::testing::TestWithParam<BadList> {};

TEST_P(GameLanguagesRefuse, AListThatIsNotLanguageCodesStartingWithEnglish) {
    EXPECT_THROW(GameLanguages(ContentReader::FromText(GetParam().content, "content.json")),
                 ContentError);
}

// A valid list needs at least English in first place, then lower-case codes without a region, none
// of them twice. Each row breaks one of these rules or the type of the value.
INSTANTIATE_TEST_SUITE_P(
    Content, GameLanguagesRefuse,
    ::testing::Values(BadList{"none", R"({})"}, BadList{"empty", R"({"languages": []})"},
                      BadList{"not english first", R"({"languages": ["de", "en"]})"},
                      BadList{"a locale", R"({"languages": ["en", "de_DE"]})"},
                      BadList{"capitals", R"({"languages": ["en", "DE"]})"},
                      BadList{"twice", R"({"languages": ["en", "de", "de"]})"},
                      BadList{"not text", R"({"languages": ["en", 7]})"}),
    ::testing::PrintToStringParamName());

class CatalogueFiles : public ::testing::Test {
protected:
    // Replaces the file if it exists, so one test can try several contents for the same language.
    void Write(const std::string& code, const std::string& text) {
        std::filesystem::create_directories(dir.Path() / "lang");
        std::ofstream(dir.Path() / "lang" / (code + ".po"), std::ios::binary) << text;
    }
    // Returns a plain text when nothing is thrown, so that a missing error shows up as a failed
    // comparison.
    std::string Error(const std::string& code) {
        try {
            GameLanguages::Load(dir.Path(), code);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
    std::string File(const std::string& code) {
        return (dir.Path() / "lang" / (code + ".po")).string();
    }

    TempDir dir;
};

TEST_F(CatalogueFiles, AreRefusedNamingTheFileAndWhatIsWrong) {
    const std::string header =
        "msgid \"\"\nmsgstr \"Language: fr\\nContent-Type: text/plain; charset=UTF-8\\n\"\n";
    // Nothing has been written yet, not even the lang folder.
    EXPECT_EQ(Error("de"), File("de") + ": the messages cannot be read");

    Write("de", header);
    EXPECT_EQ(Error("de"), File("de") + ": the messages of \"fr\", not of \"de\"");

    Write("fr", header + "msgid \"a\"\n");
    EXPECT_EQ(Error("fr"), File("fr") + ": line 3: a msgid without its msgstr");

    // The comment line alone already exceeds the limit, and it adds no message, so only the size
    // can be the reason.
    Write("fr", header + "# " + std::string(GameLanguages::kLargestCatalogue, 'x') + "\n");
    EXPECT_EQ(Error("fr"), File("fr") + ": larger than 1 MiB");

    // A complete entry under the same header loads, which shows that the header did not cause the
    // refusals above.
    Write("fr", header + "msgid \"a\"\nmsgstr \"b\"\n");
    EXPECT_EQ(GameLanguages::Load(dir.Path(), "fr").Text("a"), "b");
}
} // namespace
