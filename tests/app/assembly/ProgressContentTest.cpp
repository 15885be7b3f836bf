/*
 * Spoils the sound and character selection parts of the real content and checks that building the
 * whole scene stops with a ContentError naming the place. A row reaches its section through
 * Selector or Characters and edits it in a fresh copy, which the test then feeds to AssembleScene.
 * As the rest of the content stays as it was, the error can be put down to that one edit.
 */
#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "content/PublisherSettings.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RealContent.h"
#include "support/RowName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {
struct BadProgressContent {
    std::string what;
    std::function<void(nlohmann::json&)> spoil;
    std::string path;
};

void PrintTo(const BadProgressContent& r, std::ostream* out) {
    *out << RowName(r.what);
}

// The clip lists and the carousel are checked when the scene is built from them.
class ProgressContent : public ::testing::TestWithParam<BadProgressContent> {};

TEST_P(ProgressContent, IsRefusedNamingTheFileAndThePlace) {
    const BadProgressContent c = GetParam();
    nlohmann::json content = RealContent();
    c.spoil(content);
    Engine engine(PrefsStore::InMemory());
    try {
        AssembleScene(engine.scene(), ContentReader::FromText(content.dump(), "content.json"),
                      PublisherSettings{});
        FAIL() << "accepted content with " << c.what;
    } catch (const ContentError& e) {
        // The text around the path fixes both its ends, so a message naming a single entry, such
        // as perfectClips/1, would not match the row for its list.
        EXPECT_NE(std::string(e.what()).find("content.json: " + c.path + ": expected"),
                  std::string::npos)
            << e.what();
    }
}

// Returns a reference into the row's document so that the edit reaches the text dumped later; with
// a copy the content would stay good and the test would fail.
nlohmann::json& Selector(nlohmann::json& j) {
    return j["sounds"]["SoundSelector"];
}

nlohmann::json& Characters(nlohmann::json& j) {
    return j["ui"]["CharacterSelection"];
}

// An error in a list names the list as a whole. The sequence must have entries, hold no character
// twice and stay within the models: putting 1 at index 3 repeats the 1 found elsewhere in it, and
// both 7 and -1 fall outside the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressContent,
    ::testing::Values(
        BadProgressContent{"an empty clip list",
                           [](auto& j) { Selector(j)["pitchClips"] = nlohmann::json::array(); },
                           "/sounds/SoundSelector/pitchClips"},
        BadProgressContent{"an unknown clip",
                           [](auto& j) { Selector(j)["perfectClips"][1] = "chirp"; },
                           "/sounds/SoundSelector/perfectClips"},
        BadProgressContent{"no splash list", [](auto& j) { Selector(j).erase("splashClips"); },
                           "/sounds/SoundSelector/splashClips"},
        BadProgressContent{"an empty sequence",
                           [](auto& j) { Characters(j)["sequence"] = nlohmann::json::array(); },
                           "/ui/CharacterSelection/sequence"},
        BadProgressContent{"a character twice", [](auto& j) { Characters(j)["sequence"][3] = 1; },
                           "/ui/CharacterSelection/sequence"},
        BadProgressContent{"a character beyond the models",
                           [](auto& j) { Characters(j)["sequence"][0] = 7; },
                           "/ui/CharacterSelection/sequence"},
        BadProgressContent{"a negative character",
                           [](auto& j) { Characters(j)["sequence"][0] = -1; },
                           "/ui/CharacterSelection/sequence"},
        BadProgressContent{"a cell width of 0", [](auto& j) { Characters(j)["cellWidth"] = 0; },
                           "/ui/CharacterSelection/cellWidth"}),
    ::testing::PrintToStringParamName());
} // namespace
