/*
 * Checks the reading of translations in gettext's PO format and the lookup of messages in the
 * result. ReadPo takes the whole text, with a header that names the language; Text and Format then
 * look a message up by its English, fall back to that English when no translation can be used, and
 * record the gap in missing. The rest is a table of malformed texts, for which ReadPo must throw
 * an Error that gives the line and the reason.
 */
#include "platform/lang/Catalogue.h"

#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace {
const std::string kHeader = "msgid \"\"\n"
                            "msgstr \"\"\n"
                            "\"Project-Id-Version: skipstone\\n\"\n"
                            "\"Language: de\\n\"\n"
                            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

TEST(CatalogueTest, ReadsMessagesAcrossLinesWithTheirEscapesAndLeavesOutWhatIsNotTranslated) {
    // In a raw string the backslashes stay as a PO file has them, so the escapes below are decoded
    // by ReadPo and not by C++.
    const Catalogue catalogue = Catalogue::ReadPo(kHeader + R"(
# a translator's note
#. where the text shows
#: ui/GameHUD.cpp:128
#, c-format
msgid "Best : %d"
msgstr "Rekord: %d"

msgid ""
"drag to steer, "
"land on the dots"
msgstr "zum Lenken ziehen, "
  "auf den Punkten landen"

msgid "Say \"hi\"\tnow\\"
msgstr "Sag \"hallo\"\n\\"

#, fuzzy
msgid "Skip"
msgstr "Überspringen?"

msgid "Yes"
msgstr ""

#~ msgid "Old"
#~ msgstr "Alt"
)");

    EXPECT_EQ(catalogue.language(), "de");
    // The header, the fuzzy entry, the empty one and the obsolete one do not count, which leaves
    // three.
    EXPECT_EQ(catalogue.messages().size(), 3u);
    EXPECT_EQ(catalogue.Text("drag to steer, land on the dots"),
              "zum Lenken ziehen, auf den Punkten landen");
    EXPECT_EQ(catalogue.Text("Say \"hi\"\tnow\\"), "Sag \"hallo\"\n\\");
    EXPECT_EQ(catalogue.Format("Best : %d", {"120"}), "Rekord: 120");
    // This has to come before the lookups below, because a lookup that finds no translation adds
    // its message to missing.
    EXPECT_TRUE(catalogue.missing().empty());

    EXPECT_EQ(catalogue.Text("Skip"), "Skip") << "a fuzzy translation is not used";
    EXPECT_EQ(catalogue.Text("Yes"), "Yes") << "an empty translation is none";
    EXPECT_EQ(catalogue.Text("Old"), "Old") << "an obsolete message is a comment";
    // The set is sorted, so Old comes first although it was looked up last.
    EXPECT_EQ(catalogue.missing(), (std::set<std::string, std::less<>>{"Old", "Skip", "Yes"}));
}

TEST(CatalogueTest, FillsPlaceholdersInOrderAndReadsADoublePercentAsOne) {
    const Catalogue catalogue = Catalogue::ReadPo(kHeader + R"(
msgid "%d%% Completed"
msgstr "%d %% geschafft"

msgid "%s of %d"
msgstr "%s von %d"
)");

    // The lookup uses the message as written, with its placeholders and doubled percent sign; 42
    // then goes into the translation found.
    EXPECT_EQ(catalogue.Format("%d%% Completed", {"42"}), "42 % geschafft");
    // A surplus argument is ignored, and in the next check a placeholder left without one becomes
    // empty text.
    EXPECT_EQ(catalogue.Format("%s of %d", {"Level", "7", "extra"}), "Level von 7");
    EXPECT_EQ(catalogue.Format("%s of %d", {"Level"}), "Level von ");
    // Text fills placeholders too, with no arguments to give: %d becomes nothing and %% one sign,
    // so the result begins with the space between them.
    EXPECT_EQ(catalogue.Text("%d%% Completed"), " % geschafft");
    EXPECT_EQ(catalogue.Format("Level %d Passed", {"3"}), "Level 3 Passed")
        << "a message the catalogue lacks is filled in as English";
    EXPECT_EQ(catalogue.Format("100%% sure", {}), "100% sure");
}

TEST(CatalogueTest, WithoutAFileEveryMessageIsItsEnglish) {
    // A default catalogue has no language and no messages, but it still fills placeholders and
    // still records what it was asked for.
    const Catalogue none;

    EXPECT_EQ(none.language(), "");
    EXPECT_EQ(none.Format("Combo x %d", {"5"}), "Combo x 5");
    EXPECT_EQ(none.missing().size(), 1u);
}

// The error is compared with the whole of what(), so a change of wording or of line number breaks
// its case.
struct BadCatalogue {
    const char* scenario;
    std::string text;
    std::string error;
};

// PrintToStringParamName builds the test's name from this output. A gtest name takes letters,
// digits and underscores, so the free text of scenario goes through RowName first.
void PrintTo(const BadCatalogue& c, std::ostream* out) {
    *out << RowName(c.scenario);
}

class CatalogueRefuses : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(CatalogueRefuses, NamingTheLineAndWhatIsWrong) {
    try {
        Catalogue::ReadPo(GetParam().text);
        // Reached when ReadPo accepts the text. An exception of another type passes the catch by
        // and is reported as a failure by gtest itself.
        FAIL() << "read " << GetParam().text;
    } catch (const Catalogue::Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueRefuses,
    ::testing::Values(
        BadCatalogue{"no header", "msgid \"a\"\nmsgstr \"b\"\n",
                     "line 1: no header (msgid \"\") naming the language"},
        BadCatalogue{"header without language",
                     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n",
                     "line 1: the header names no Language"},
        BadCatalogue{"another charset",
                     "msgid \"\"\nmsgstr \"Language: de\\nContent-Type: text/plain; "
                     "charset=ISO-8859-1\\n\"\n",
                     "line 1: the header's Content-Type must say charset=UTF-8"},
        BadCatalogue{"two headers", kHeader + "\nmsgid \"\"\nmsgstr \"Language: fr\\n\"\n",
                     "line 7: a second header"},
        BadCatalogue{"message without translation", kHeader + "msgid \"a\"\n\nmsgid \"b\"\n",
                     "line 6: a msgid without its msgstr"},
        BadCatalogue{"last message cut off", kHeader + "msgid \"a\"\n",
                     "line 6: a msgid without its msgstr"},
        BadCatalogue{"translation of nothing", kHeader + "msgstr \"a\"\n",
                     "line 6: a msgstr with no msgid before it"},
        BadCatalogue{"second translation", kHeader + "msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n",
                     "line 8: a msgstr with no msgid before it"},
        BadCatalogue{"string of nothing", "\"a\"\n",
                     "line 1: a string with no msgid or msgstr before it"},
        BadCatalogue{"unknown keyword", kHeader + "msgtxt \"a\"\n",
                     "line 6: expected a comment, msgid, msgstr or a string in double quotes"},
        BadCatalogue{"unquoted", kHeader + "msgid a\n",
                     "line 6: expected a string in double quotes"},
        BadCatalogue{"open quote", kHeader + "msgid \"a\n",
                     "line 6: expected a string in double quotes"},
        BadCatalogue{"quote inside", kHeader + "msgid \"a\"b\"\n",
                     "line 6: a double quote inside a string (write \\\")"},
        BadCatalogue{"lone backslash", kHeader + "msgid \"a\\\"\n",
                     "line 6: a string ends in a lone backslash"},
        BadCatalogue{"unknown escape", kHeader + "msgid \"a\\x41\"\nmsgstr \"b\"\n",
                     "line 6: an escape the game does not read: \\x"},
        BadCatalogue{"raw tab", kHeader + "msgid \"a\tb\"\nmsgstr \"c\"\n",
                     "line 6: a control character in a string (write \\n or \\t)"},
        BadCatalogue{"plural", kHeader + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
                     "line 7: contexts and plural forms are not used by the game's messages"},
        BadCatalogue{"context", kHeader + "msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n",
                     "line 6: contexts and plural forms are not used by the game's messages"},
        BadCatalogue{"same message twice",
                     kHeader + "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
                     "line 9: a second message a"},
        BadCatalogue{"placeholder dropped", kHeader + "msgid \"Best : %d\"\nmsgstr \"Rekord\"\n",
                     "line 6: the translation's placeholders are not the message's"},
        BadCatalogue{"placeholders swapped", kHeader + "msgid \"%s of %d\"\nmsgstr \"%d von %s\"\n",
                     "line 6: the translation's placeholders are not the message's"},
        BadCatalogue{"printf directive", kHeader + "msgid \"%5.2f\"\nmsgstr \"%5.2f\"\n",
                     "line 6: a '%' that is no %d, %s or %% in the message"},
        BadCatalogue{"percent at the end", kHeader + "msgid \"100%\"\nmsgstr \"100%\"\n",
                     "line 6: a '%' that is no %d, %s or %% in the message"},
        BadCatalogue{"bytes that are not UTF-8", kHeader + "msgid \"a\"\nmsgstr \"\xE9t\xE9\"\n",
                     "line 7: a byte that is not UTF-8"}),
    ::testing::PrintToStringParamName());
} // namespace
