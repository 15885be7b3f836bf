/*
 * Runs the game through its command line with short scripts of waits and button presses, then
 * judges consent, ads, analytics, rewarded videos and the rating box by what each run leaves
 * behind. A run yields an exit code, its output and error text, and trace records, which are JSON
 * objects with a kind in "ev" and a game time in "t". The helpers filter those records without
 * changing their order, so front and back mean first and last in time. Runs within one test share
 * a data directory, which is how a test plants settings or a stored answer before the start.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
using nlohmann::json;

// A file that cannot be opened reads as an empty string, since the failed stream yields no
// characters. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the trace order, so callers can take back() as the latest value of a pref or a screen.
std::vector<json> Of(const std::vector<json>& records, const std::string& ev,
                     const std::string& field, const std::string& value) {
    std::vector<json> out;
    for (const json& record : records) {
        // "ev" has to be in every record, because operator[] on a const object needs the key to
        // exist. The other field may be missing: value() then gives null, which equals no string,
        // and the record is passed over.
        if (record["ev"] == ev && record.value(field, json()) == value) {
            out.push_back(record);
        }
    }
    return out;
}

// When the screen came up, after the first frame (screens are built shown and hidden).
std::vector<json> Shown(const std::vector<json>& records, const std::string& name) {
    std::vector<json> out;
    for (const json& record : Of(records, "active", "name", name)) {
        // Only a switch to true counts, and one within the first 0.1 s is dropped. A dialog that
        // opens right at the start is therefore not found this way.
        if (record["value"] == true && record["t"] > 0.1) {
            out.push_back(record);
        }
    }
    return out;
}

// The analytics log's lines, with the trace's own time and kind fields for comparison.
std::vector<json> AnalyticsLines(const fs::path& file) {
    std::vector<json> lines;
    std::istringstream text(ReadFile(file));
    // Each line has to be a whole JSON value of its own: parse throws on a blank or cut-off line,
    // and that fails the test. A log that does not exist gives no lines.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

// Works on a copy, so the caller's records keep their times for later checks. With "t" and "ev"
// gone, a trace record can be compared whole with a line of the log.
std::vector<json> WithoutTime(std::vector<json> records) {
    for (json& record : records) {
        record.erase("t");
        record.erase("ev");
    }
    return records;
}

// True for a log line that begins with the prefix: rfind with start 0 can match at position 0
// only, so the same words further into a line do not count.
bool Logged(const std::vector<json>& records, const std::string& prefix) {
    for (const json& record : records) {
        if (record["ev"] != "log") {
            continue;
        }
        if (record["text"].get<std::string>().rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Each run in a fresh data directory, so a stored consent never carries over.
class Services : public ::testing::Test {
protected:
    // Only names the directory. A test that plants a file there has to create it first.
    fs::path DataDir() const { return dir_.Path() / "data"; }

    // The data directory is the same for every call within a test, so a second run sees what the
    // first one stored.
    E2eRun Run(const std::vector<std::string>& options, const std::string& script) {
        std::vector<std::string> args = {"run", "--data-dir", DataDir().string()};
        args.insert(args.end(), options.begin(), options.end());
        return E2eRunner::Run(args, script);
    }

    // Gives the script's text rather than its path, so a test can put commands such as "ad reward"
    // in front of it.
    static std::string Script(const std::string& name) { return ReadFile(E2eRunner::Script(name)); }

    // Stores a consent answer, then starts the game in that country for half a second.
    E2eRun StartWithConsent(int stored, const std::string& country) {
        // With 0 nothing is written, so the game finds no stored answer rather than a stored 0.
        if (stored != 0) {
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
            // with a result cannot do.
            EXPECT_EQ(E2eRunner::Run({"prefs", "--data-dir", DataDir().string(), "set",
                                      "GDPR_Consent", std::to_string(stored)})
                          .exitCode,
                      0);
        }
        return Run({"--country", country}, "wait 0.5\ndump\n");
    }

    // The consent flags handed to the ads, in order.
    static std::vector<bool> ConsentDecisions(const E2eRun& run) {
        std::vector<bool> decisions;
        for (const json& record : Of(run.Records(), "ads", "op", "consent")) {
            decisions.push_back(record["flag"]);
        }
        return decisions;
    }

private:
    // GoogleTest builds a new fixture for each test and each parameter row, so no two of them
    // share a directory.
    TempDir dir_;
};

TEST_F(Services, InAListedCountryNothingIsSentUntilTheAnswerAndARefusalAsksForPlainAds) {
    const E2eRun run = Run({"--country", "DE"}, Script("consent-dialog.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    const std::vector<json> states = run.Records("state");
    // The script dumps twice: once with the dialog up and once after the refusal. The time of the
    // first dump is the mark the ads are measured against.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["screen"], "GDPR");
    EXPECT_EQ(states[0]["currentStep"], 2) << "the tap beside the dialog started a run";
    const std::vector<json> ads = run.Records("ads");
    ASSERT_FALSE(ads.empty());
    // Equal times pass, as several things can happen at one game time.
    EXPECT_GE(ads.front()["t"].get<double>(), states[0]["t"].get<double>())
        << "the ads started before the player answered";
    const std::vector<json> urls = run.Records("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["address"], "https://skipstone.example/privacy");
    // The privacy page was opened from the dialog, so it may not come after the first ads record.
    EXPECT_LE(urls[0]["t"].get<double>(), ads.front()["t"].get<double>());
    const std::vector<json> consent = Of(records, "ads", "op", "consent");
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_EQ(consent[0]["flag"], false);
    EXPECT_EQ(consent[0]["status"], 2);
    const std::vector<json> requests = Of(records, "ads", "op", "request");
    ASSERT_EQ(requests.size(), 1u);
    // The extra "npa" asks for ads that are not personalized; after an acceptance the extras are
    // empty. The parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(requests[0]["extras"], (json{{"npa", "1"}}));
    // The stored answer is 1 for a refusal and 2 for an acceptance.
    EXPECT_EQ(Of(records, "pref", "key", "GDPR_Consent").back()["int"], 1);
    EXPECT_TRUE(run.Records("analytics").empty()) << "analytics ran without consent";
    // Not even an empty log may be created before consent.
    EXPECT_FALSE(fs::exists(DataDir() / "analytics.jsonl"));
    EXPECT_EQ(states[1]["screen"], "none") << "play starts once the dialog is gone";
}

TEST_F(Services, TheHudsConsentButtonAsksAgainAndALaterRefusalStopsAnalytics) {
    // The dump is taken with the dialog up for the second time, so its time divides the run:
    // analytics belong before it. The two seconds after the refusal give a stray event time to
    // show itself.
    const E2eRun run = Run({"--country", "DE"},
                           "wait 0.35\npress AcceptBtn\nwait 1.5\npress SettingsBtn\nwait 0.5\n"
                           "press GDPRBtn\ndump\npress RejectBtn\nwait 2\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["screen"], "GDPR");
    const std::vector<json> stored = Of(run.Records(), "pref", "key", "GDPR_Consent");
    // One write for each answer: the acceptance first, then the refusal that replaces it.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]["int"], 1);
    const std::vector<json> analytics = run.Records("analytics");
    ASSERT_FALSE(analytics.empty()) << "the acceptance started no analytics";
    // Strictly earlier, and checked on the last record, so a single event at or after the second
    // asking fails.
    EXPECT_LT(analytics.back()["t"].get<double>(), states[0]["t"].get<double>())
        << "analytics went on after the refusal";
    const std::vector<json> logged = AnalyticsLines(DataDir() / "analytics.jsonl");
    // Comparing the whole vectors checks number and order as well as content.
    EXPECT_EQ(logged, WithoutTime(analytics)) << "the log is not what the services were sent";
    for (const char* sdk : {"social", "game"}) {
        // Both services get the opening event exactly once, "social" with type "app" and "game"
        // with type "design". Whole objects are compared, so an extra field would make the count
        // 0. The std::string makes the comparison one of text and not of two pointers.
        EXPECT_EQ(std::count(logged.begin(), logged.end(),
                             json{{"sdk", sdk},
                                  {"type", sdk == std::string("social") ? "app" : "design"},
                                  {"name", "Game_Custom_Open"}}),
                  1)
            << sdk;
    }
    // The word struct is needed, because stat is also the name of the function called next.
    struct stat info {};
    ASSERT_EQ(stat((DataDir() / "analytics.jsonl").c_str(), &info), 0);
    // The mask leaves the permission bits: the owner may read and write the log, nobody else may
    // do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Services, AnAnalyticsLogThatCannotBeWrittenCostsALogLinePerEventAndNothingElse) {
    // A directory in the log's place makes opening it for writing fail whoever runs the test;
    // taking away permissions would not stop a superuser.
    fs::create_directories(DataDir() / "analytics.jsonl");
    const E2eRun run = Run({}, "wait 1.5\npress PlayBtn\nwait 0.5\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::size_t lost = 0;
    for (const json& record : run.Records("log")) {
        lost += record["text"].get<std::string>().find("an analytics event is lost") !=
                        std::string::npos
                    ? 1
                    : 0;
    }
    // The trace still records every event that the file could not take, so its count tells how
    // many log lines are due.
    EXPECT_EQ(lost, run.Records("analytics").size());
    EXPECT_EQ(run.Records("state")[0]["screen"], "none") << "the run did not go on";
}

TEST_F(Services, AControlUnderTheConsentDialogCannotBeTapped) {
    // A press that cannot land ends the run with exit code 2 and an error naming what is in the
    // way. Here that is the dialog's shade, which covers the menu.
    const E2eRun run = Run({"--country", "GB"}, "wait 0.5\npress PlayBtn\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot tap PlayBtn: it lies under the modal screen GDPRShade"),
              std::string::npos)
        << run.err;
}

TEST_F(Services, TheConsentDialogAtStartTakesTapsOnlyAMomentAfterItComesUp) {
    const E2eRun early = Run({"--country", "GB"}, "wait 0.1\npress AcceptBtn\n");

    EXPECT_EQ(early.exitCode, 2);
    // The press comes at 0.1 s with 0.25 s still to go, so taps count from 0.35 s. That is why the
    // scripts that answer the dialog at the start wait 0.35 first.
    EXPECT_NE(early.err.find("cannot tap AcceptBtn: it has just come up and takes taps in 0.25 s"),
              std::string::npos)
        << early.err;
    // The refused tap must store nothing. The run below uses the same data directory and would not
    // be asked again if an answer were there.
    EXPECT_TRUE(Of(early.Records(), "pref", "key", "GDPR_Consent").empty());

    const E2eRun later = Run({"--country", "GB"}, "wait 0.35\npress AcceptBtn\n");

    EXPECT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(Of(later.Records(), "pref", "key", "GDPR_Consent").back()["int"], 2);
}

TEST_F(Services, InAnUnlistedCountryConsentIsStoredWithoutAsking) {
    const E2eRun run = Run({"--country", "US"}, "wait 6.5\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    const std::vector<json> stored = Of(records, "pref", "key", "GDPR_Consent");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["int"], 2);
    // Stored at game time zero, so the answer is there before any play.
    EXPECT_EQ(stored[0]["t"], 0.0);
    // The last word on the dialog has to be that it is hidden; it may have been switched on while
    // the screens were built.
    EXPECT_EQ(Of(records, "active", "name", "GDPR").back()["value"], false);
    EXPECT_EQ(run.Records("state")[0]["screen"], "MainMenu_Handler");
    const std::vector<json> requests = Of(records, "ads", "op", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["extras"], json::object());
    EXPECT_FALSE(Of(records, "analytics", "name", "1_Start").empty());
    // A search of the raw text, so it depends on the log being written without spaces around the
    // colon.
    EXPECT_NE(ReadFile(DataDir() / "analytics.jsonl").find("\"name\":\"1_Start\""),
              std::string::npos);
}

TEST_F(Services, AWatchedVideoContinuesTheRunAboveTheLostPlatform) {
    // The line in front settles how the next video ends, so the same script serves for a watched
    // video and for one closed early.
    const E2eRun run = Run({}, "ad reward\n" + Script("continue-by-video.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 3u);
    const json& lost = states[0];
    EXPECT_EQ(lost["screen"], "ContinueScreen");
    // Both dumps after the reward have to agree with the one taken at the loss: same step, same
    // score, and the ball set 0.05 above the height noted there. With a "yPos" of 2.0 the ball
    // stands at 2.05.
    for (const json* after : {&states[1], &states[2]}) {
        EXPECT_EQ((*after)["screen"], "none");
        EXPECT_EQ((*after)["currentStep"], lost["currentStep"]);
        EXPECT_EQ((*after)["score"], lost["score"]);
        EXPECT_NEAR((*after)["ball"][1].get<double>(), lost["yPos"].get<double>() + 0.05, 1e-4);
    }
    std::vector<json> volumes;
    for (const json& record : run.Records("volume")) {
        volumes.push_back(record["value"]);
    }
    // The sound goes off for the video, and the last record shows it is back at full volume.
    EXPECT_EQ(volumes.front(), 0.0);
    EXPECT_EQ(volumes.back(), 1.0);
}

TEST_F(Services, AVideoClosedEarlyLeavesTheOfferToRunOutFourSecondsAfterItOpened) {
    const E2eRun run = Run({}, "ad close\n" + Script("continue-by-video.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    const std::vector<json> offer = Shown(records, "ContinueScreen");
    const std::vector<json> fail = Shown(records, "LevelFailScreen");
    ASSERT_EQ(offer.size(), 1u);
    ASSERT_EQ(fail.size(), 1u);
    // Measured from the opening of the offer, so a closed video that began the countdown anew
    // would push the difference past 4.05. The tolerance is three frames at 60 a second.
    EXPECT_NEAR(fail[0]["t"].get<double>() - offer[0]["t"].get<double>(), 4.0, 0.05);
    EXPECT_FALSE(Logged(records, "Handle Rewarded Ad Rewarded"));
}

TEST_F(Services, WithNoVideoToBeHadALossGoesStraightToTheFailScreen) {
    const E2eRun run = Run({"--ads", "none"}, "wait 7\npress PlayBtn\nwait 2.5\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Records("state")[0]["screen"], "LevelFailScreen");
    // Shown leaves out the switching at start-up; otherwise a screen built visible and then hidden
    // would count as an offer.
    EXPECT_TRUE(Shown(run.Records(), "ContinueScreen").empty());
}

TEST_F(Services, AVideoWithNoScriptedEndPlaysOnItsCardWhileTheGameStandsStill) {
    const E2eRun run = Run({}, Script("video-card.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 3u);
    // The script dumps twice under the card, and the two must carry the same game time.
    EXPECT_EQ(states[0]["t"], states[1]["t"]) << "game time ran on under the card";
    EXPECT_EQ(states[1]["screen"], "ContinueScreen");
    EXPECT_EQ(states[2]["screen"], "none");
    const std::vector<json> card = Of(run.Records(), "active", "name", "VideoCard");
    // One record for the card coming up and one for it going away; a third would mean that it
    // opened again.
    ASSERT_EQ(card.size(), 2u);
    EXPECT_EQ(card[1]["value"], false);
}

TEST_F(Services, AVideoStillUpWhenTheRunEndsIsClosedAndTheSoundComesBack) {
    // Nothing in this script ends the video, so it is still playing when the commands run out. The
    // last step counts frames, as game time stands still under the card.
    const E2eRun run = Run({}, "wait 7\npress PlayBtn\nwait 2.5\npress ContinueAdBtn\nframes 2\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    EXPECT_TRUE(Logged(records, "Handle Rewarded Ad Opening"));
    EXPECT_TRUE(Logged(records, "Handle Rewarded Ad Closed"));
    // Closing at the end of the run must not count as having watched the video.
    EXPECT_FALSE(Logged(records, "Handle Rewarded Ad Rewarded"));
    EXPECT_EQ(run.Records("volume").back()["value"], 1.0);
}

TEST_F(Services, SkipClosesTheCardWithoutARewardAndNothingBeneathItCanBeTapped) {
    const std::string upToTheCard =
        "wait 7\npress PlayBtn\nwait 2.5\npress ContinueAdBtn\nframes 2\n";
    const E2eRun skipped = Run({}, upToTheCard + "press SkipBtn\nframes 2\ndump\n");
    // A run of its own, because a press that cannot land ends the run and nothing could be checked
    // after it.
    const E2eRun underneath = Run({}, upToTheCard + "press ContinueCancelBtn\n");

    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    // The offer is still open after the skip: the player is back where the video was started, with
    // no reward.
    EXPECT_EQ(skipped.Records("state")[0]["screen"], "ContinueScreen");
    EXPECT_FALSE(Logged(skipped.Records(), "Handle Rewarded Ad Rewarded"));
    EXPECT_EQ(underneath.exitCode, 2);
    EXPECT_NE(underneath.err.find(
                  "cannot tap ContinueCancelBtn: it lies under the modal screen VideoShade"),
              std::string::npos)
        << underneath.err;
}

// One row: the options for the run, the quality it must end with, and whether haptics must have
// been switched off.
struct FrameRate {
    const char* name;
    std::vector<std::string> options;
    int quality;
    bool hapticsOff;
};

// WithParamInterface and not TestWithParam, because Services already brings in ::testing::Test and
// a second copy would make it ambiguous.
class FrameRateReaction : public Services, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(FrameRateReaction, SetsTheQualityAndSwitchesHapticsOffOnlyWhenSlow) {
    const E2eRun run = Run(GetParam().options, Script("frame-rate.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> quality = run.Records("quality");
    ASSERT_FALSE(quality.empty());
    // The deciding change comes only after three seconds of game time; settings made earlier do
    // not count as the reaction.
    EXPECT_GT(quality.back()["t"].get<double>(), 3.0);
    EXPECT_EQ(quality.back()["value"], GetParam().quality);
    const std::vector<json> haptic = Of(run.Records(), "pref", "key", "Haptic");
    // No write to the pref means that haptics were left alone. The test for empty comes first,
    // since back() needs an element.
    EXPECT_EQ(!haptic.empty() && haptic.back()["int"] == 0, GetParam().hapticsOff);
}

// A step of 0.02 s is 50 frames a second, which drops the quality to 0 and turns haptics off. The
// default step keeps quality 2 and haptics as they were.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRateReaction,
                         ::testing::Values(FrameRate{"Fifty", {"--dt", "0.02"}, 0, true},
                                           FrameRate{"Sixty", {}, 2, false}),
                         [](const ::testing::TestParamInfo<FrameRate>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and no two rows may share one.
                             return std::string(row.param.name);
                         });

TEST_F(Services, PublisherIdsNeverLeaveTheSettings) {
    const std::string appId = "pub-CANARY-APP-7f3e";
    const std::string unitId = "pub-CANARY-UNIT-91ab";
    const std::string device = "0123456789ABCDEF0123456789ABCDEF";
    fs::create_directories(DataDir());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game starts and reads it.
    std::ofstream(DataDir() / "settings.json")
        << json{{"ads", {{"appId", appId}, {"rewardedVideoId", unitId}, {"testDeviceId", device}}}}
               .dump();

    const E2eRun run = Run({"--country", "DE"}, "wait 0.35\npress AcceptBtn\nad reward\n" +
                                                    Script("continue-by-video.script"));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> requests = Of(run.Records(), "ads", "op", "request");
    ASSERT_FALSE(requests.empty());
    // The trace says only that an id was set, never which. Without these two checks the search
    // below would also pass if the settings had not been read at all.
    EXPECT_EQ(requests[0]["testDevice"], true);
    EXPECT_EQ(requests[0]["adUnit"], true);
    std::vector<std::pair<std::string, std::string>> outputs = {{"stdout", run.out},
                                                                {"stderr", run.err}};
    // Everything the run left in its data directory is searched, at any depth. The settings file
    // is passed over because the ids were put there.
    for (const auto& entry : fs::recursive_directory_iterator(DataDir())) {
        if (entry.is_regular_file() && entry.path().filename() != "settings.json") {
            outputs.emplace_back(entry.path().string(), ReadFile(entry.path()));
        }
    }
    for (const auto& [where, text] : outputs) {
        for (const std::string& secret : {appId, unitId, device}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is in " << where;
        }
    }
}
// Levels are cleared by the built-in player, which says no to the box. Before the box: the
// clears shown, counted by their clear screen's label.
TEST_F(Services, TheRatingBoxOpensAtTheRemoteFrequencyAndOnlyOnceAnInstall) {
    fs::create_directories(DataDir());
    // From here the game takes the number of clears between rating boxes, set to 2 so that four
    // levels are enough.
    std::ofstream(DataDir() / "remote-settings.json") << R"({"RateFrequency": 2})";
    // Beside the data directory, not in it, so the trace does not mix with what the game stores.
    const fs::path trace = DataDir().parent_path() / "bot.jsonl";
    auto bot = [&] {
        const E2eRun run = E2eRunner::Run(
            {"bot", "--levels", "4", "--data-dir", DataDir().string(), "--trace", trace.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The bot's trace goes to a file, so the file's text takes the place of the standard
        // output for Records() to read. Both runs use one path: the first is read before the
        // second starts, and the bot has to replace the file, or the first run's box would turn up
        // in the second.
        return E2eRun{run.exitCode, ReadFile(trace), run.err}.Records();
    };

    const std::vector<json> first = bot();
    const std::vector<json> again = bot();

    const std::vector<json> shown = Shown(first, "RateBox");
    // Four clears at a frequency of 2 leave room for a second box after the fourth, so exactly one
    // proves that it does not come back.
    ASSERT_EQ(shown.size(), 1u);
    int clearsBefore = 0;
    for (const json& record : Of(first, "label", "name", "LevelClearLabel")) {
        // Counts the labels set with a text up to the moment of the box. An emptied label is a
        // screen being cleared away, not another level.
        clearsBefore += record["t"] <= shown[0]["t"] && record["text"] != "" ? 1 : 0;
    }
    EXPECT_EQ(clearsBefore, 2);
    EXPECT_EQ(Of(first, "pref", "key", "ReviewPopupOpen").size(), 1u);
    EXPECT_TRUE(Shown(again, "RateBox").empty()) << "the box opened again on this install";
}

// One start: the answer stored before it (0 for none, 1 refused, 2 accepted), the country, the
// consent flags the ads must get, the answer held afterwards, and whether the dialog must be up at
// the dump.
struct StoredAnswer {
    const char* name;
    int stored;
    const char* country;
    std::vector<bool> decisions;
    int storedAfter;
    bool dialogUp;
};

class StoredAnswers : public Services, public ::testing::WithParamInterface<StoredAnswer> {};

// Only an unanswered question is settled without asking: a refusal stays a refusal in
// every country.
TEST_P(StoredAnswers, DecideTheStartAndAreKeptInEveryCountry) {
    const StoredAnswer& c = GetParam();
    const E2eRun run = StartWithConsent(c.stored, c.country);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ConsentDecisions(run), c.decisions);
    const std::vector<json> writes = Of(run.Records(), "pref", "key", "GDPR_Consent");
    // A run that writes nothing leaves the stored value standing, so a refusal of 1 stays 1;
    // otherwise the last write counts.
    EXPECT_EQ(writes.empty() ? c.stored : writes.back()["int"].get<int>(), c.storedAfter);
    EXPECT_EQ(run.Records("state")[0]["screen"] == "GDPR", c.dialogUp);
}

// Only the first row shows the dialog, so it alone has no decision and keeps 0. The second goes
// straight to 2 and tells the ads true.
INSTANTIATE_TEST_SUITE_P(
    Starts, StoredAnswers,
    ::testing::Values(StoredAnswer{"UnansweredListed", 0, "DE", {}, 0, true},
                      StoredAnswer{"UnansweredUnlisted", 0, "US", {true}, 2, false},
                      StoredAnswer{"RefusedListed", 1, "DE", {false}, 1, false},
                      StoredAnswer{"RefusedUnlisted", 1, "US", {false}, 1, false},
                      StoredAnswer{"AcceptedListed", 2, "DE", {true}, 2, false},
                      StoredAnswer{"AcceptedUnlisted", 2, "US", {true}, 2, false}),
    [](const ::testing::TestParamInfo<StoredAnswer>& row) { return std::string(row.param.name); });

struct UnknownAnswer {
    const char* name;
    int stored;
    const char* country;
};

// GoogleTest finds this through the argument's namespace and prints the row's name in place of its
// raw bytes.
void PrintTo(const UnknownAnswer& c, std::ostream* out) {
    *out << c.name;
}

class UnknownAnswers : public Services, public ::testing::WithParamInterface<UnknownAnswer> {};

// A value the game never writes is taken as no answer at all: asked where consent is asked,
// accepted without asking elsewhere.
TEST_P(UnknownAnswers, CountAsUnansweredWithOneLogLine) {
    const UnknownAnswer& c = GetParam();
    // The rows use only these two countries, so anything but DE counts as unlisted. A row with
    // another listed country would need this line changed.
    const bool listed = std::string(c.country) == "DE";
    const E2eRun run = StartWithConsent(c.stored, c.country);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With the dialog waiting there is no decision and, below, no write: the odd value stays in
    // the store until the player answers.
    EXPECT_EQ(ConsentDecisions(run), listed ? std::vector<bool>{} : std::vector<bool>{true});
    const std::vector<json> writes = Of(run.Records(), "pref", "key", "GDPR_Consent");
    EXPECT_EQ(writes.size(), listed ? 0u : 1u);
    EXPECT_EQ(run.Records("state")[0]["screen"] == "GDPR", listed);
    const std::string line =
        "GDPR_Consent holds " + std::to_string(c.stored) + ", no answer: taken as unanswered";
    // Of compares the whole text, so the line must match to the letter and come once. For -1 it
    // begins "GDPR_Consent holds -1".
    EXPECT_EQ(Of(run.Records(), "log", "text", line).size(), 1u);
}

// The values lie just below and just above the range 0 to 2, and far outside it.
INSTANTIATE_TEST_SUITE_P(Starts, UnknownAnswers,
                         ::testing::Values(UnknownAnswer{"MinusOneListed", -1, "DE"},
                                           UnknownAnswer{"MinusOneUnlisted", -1, "US"},
                                           UnknownAnswer{"ThreeListed", 3, "DE"},
                                           UnknownAnswer{"ThreeUnlisted", 3, "US"},
                                           UnknownAnswer{"NinetyNineListed", 99, "DE"},
                                           UnknownAnswer{"NinetyNineUnlisted", 99, "US"}),
                         [](const ::testing::TestParamInfo<UnknownAnswer>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
