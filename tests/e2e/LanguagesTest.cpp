/*
 * Runs the binary in several languages and compares the label texts in its trace, and the trace
 * without them, between runs. The language comes from the --lang option or from a lang line in the
 * script; the tests check that both give the same output, and that a contradiction or an unknown
 * language ends the run with exit code 2.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A file that does not open reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of the trace's label records by object name, in order.
std::vector<std::string> Texts(const E2eRun& run, const std::string& name) {
    std::vector<std::string> texts;
    for (const nlohmann::json& record : run.Records("label")) {
        if (record["name"] == name) {
            texts.push_back(record["text"]);
        }
    }
    return texts;
}

// Everything but the texts shown.
std::vector<nlohmann::json> WithoutTexts(const E2eRun& run) {
    std::vector<nlohmann::json> records;
    // The order of the records is kept, so comparing two results also compares the sequence of
    // events.
    for (const nlohmann::json& record : run.Records()) {
        if (record["ev"] != "label") {
            records.push_back(record);
        }
    }
    return records;
}

// Runs in data directories of their own, so no run sees what another saved.
class Languages : public ::testing::Test {
protected:
    std::vector<std::string> Args(const std::string& command,
                                  const std::vector<std::string>& more = {}) {
        // A new directory for every call, held in the fixture so that it outlasts the runs that
        // use it. The command stays the first word, which the failure messages rely on.
        dirs_.push_back(std::make_unique<TempDir>());
        std::vector<std::string> args = {command, "--data-dir",
                                         (dirs_.back()->Path() / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    E2eRun Run(const std::vector<std::string>& more, const std::string& script) {
        return E2eRunner::Run(Args("run", more), script);
    }

    const std::string game_ = ReadFile(E2eRunner::Script("consent-dialog.script"));

private:
    std::vector<std::unique_ptr<TempDir>> dirs_;
};

TEST_F(Languages, ARunIsInEnglishUnlessToldAndALanguageChangesNothingButTheTexts) {
    // The two runs share country and script and differ only in --lang, so any other difference in
    // the trace comes from the language.
    const E2eRun english = Run({"--country", "DE"}, game_);
    const E2eRun german = Run({"--country", "DE", "--lang", "de"}, game_);

    ASSERT_EQ(english.exitCode, german.exitCode) << german.err;
    EXPECT_EQ(Texts(english, "AcceptLabel"), std::vector<std::string>{"Accept"});
    EXPECT_EQ(Texts(german, "AcceptLabel"), std::vector<std::string>{"Zustimmen"});
    EXPECT_EQ(Texts(german, "TitleText"), std::vector<std::string>{"Skipstone – Datenschutz"});
    // Only the label's last text counts, whatever it showed before.
    EXPECT_EQ(Texts(german, "BestScoreLabel").back(), "Rekord: 0");
    EXPECT_EQ(WithoutTexts(german), WithoutTexts(english));
}

TEST_F(Languages, TheScriptsLangLineDoesWhatTheOptionDoes) {
    const E2eRun byOption = Run({"--country", "ES", "--lang", "es"}, game_);
    const E2eRun byLine = Run({"--country", "ES"}, "lang es\n" + game_);
    // Option and line together are accepted when they agree; the output must again be the same to
    // the byte.
    const E2eRun both = Run({"--country", "ES", "--lang", "es"}, "lang es\n" + game_);

    EXPECT_EQ(Texts(byOption, "RejectLabel"), std::vector<std::string>{"Rechazar"});
    EXPECT_EQ(byLine.out, byOption.out);
    EXPECT_EQ(both.out, byOption.out);
}

TEST_F(Languages, AnOptionThatContradictsTheScriptOrALanguageTheGameHasNotGotIsRefused) {
    const E2eRun contradicted = Run({"--lang", "de"}, "# made in France\nlang fr\nwait 0.1\n");
    EXPECT_EQ(contradicted.exitCode, 2);
    EXPECT_NE(contradicted.err.find("script line 2: the script's language fr is not --lang de"),
              std::string::npos)
        << contradicted.err;
    // Nothing on standard output: the run is refused before it writes any trace.
    EXPECT_EQ(contradicted.out, "");

    const E2eRun unknownLine = Run({}, "lang pt\nwait 0.1\n");
    EXPECT_EQ(unknownLine.exitCode, 2);
    EXPECT_NE(unknownLine.err.find(
                  "script line 1: the script's language pt is not one of en, de, fr, es"),
              std::string::npos)
        << unknownLine.err;

    // The same refusal is expected of three commands; each Args call makes its own directory, and
    // args[0] names the command that failed.
    for (const auto& args : {Args("run", {"--lang", "pt"}), Args("play", {"--lang", "pt"}),
                             Args("bot", {"--levels", "1", "--lang", "pt"})}) {
        const E2eRun unknown = E2eRunner::Run(args);
        EXPECT_EQ(unknown.exitCode, 2) << args[0];
        EXPECT_NE(unknown.err.find("--lang must be one of en, de, fr, es, not 'pt'"),
                  std::string::npos)
            << args[0] << ": " << unknown.err;
    }
}

TEST_F(Languages, TheBotsTraceIsInTheLanguageAsked) {
    TempDir dir;
    const fs::path trace = dir.Path() / "bot.trace";
    const E2eRun bot =
        E2eRunner::Run(Args("bot", {"--levels", "1", "--lang", "fr", "--trace", trace.string()}));

    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    // The trace goes to a file here, which is read once the bot has ended; the French text shows
    // that --lang reaches the bot's labels too.
    EXPECT_NE(ReadFile(trace).find("\"text\":\"Niveau 1 réussi\""), std::string::npos);
}
} // namespace
