/*
 * Damages the game's real content.json in one place per case and checks that building the scene
 * from it stops with a ContentError naming the file and the JSON path. A case starts from a fresh
 * parse, its spoil function edits the tree, and the result is turned back into text so that
 * AssembleScene gets it through ContentReader. The cases cover the sound clip lists and the
 * character carousel.
 */
#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "content/PublisherSettings.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {
nlohmann::json RealContent() {
    // If the file can't be opened, the parser finds no input and throws, so the case fails before
    // it has spoilt anything.
    std::ifstream in(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json");
    return nlohmann::json::parse(in);
}

struct BadContent {
    std::string what;
    std::function<void(nlohmann::json&)> spoil;
    std::string path;
};

void PrintTo(const BadContent& r, std::ostream* out) {
    *out << RowName(r.what);
}

// The clip lists and the carousel are checked when the scene is built from them.
class ProgressContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(ProgressContent, IsRefusedNamingTheFileAndThePlace) {
    const BadContent c = GetParam();
    nlohmann::json content = RealContent();
    c.spoil(content);
    Engine engine(PrefsStore::InMemory());
    try {
        AssembleScene(engine.scene(), ContentReader::FromText(content.dump(), "content.json"),
                      PublisherSettings{});
        // FAIL records the failure and returns without throwing a ContentError, so the handler
        // below can't take it for the expected refusal.
        FAIL() << "accepted content with " << c.what;
    } catch (const ContentError& e) {
        // The path must be followed at once by ": expected", so a report at a deeper place doesn't
        // match: ".../perfectClips/1: expected" would fail the unknown clip case, which wants the
        // list itself named.
        EXPECT_NE(std::string(e.what()).find("content.json: " + c.path + ": expected"),
                  std::string::npos)
            << e.what();
    }
}

// Gives a reference into the caller's tree so that edits stick. The non-const operator[] adds a
// key that is absent, so these names have to match the ones in content.json.
nlohmann::json& Selector(nlohmann::json& j) {
    return j["sounds"]["SoundSelector"];
}

nlohmann::json& Characters(nlohmann::json& j) {
    return j["ui"]["CharacterSelection"];
}

// Some edits lean on the shipped data: a 1 at index 3 is a duplicate only while 1 also stands at
// another index, and 7 is refused only while no model has that number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressContent,
    ::testing::Values(
        BadContent{"an empty clip list",
                   [](auto& j) { Selector(j)["pitchClips"] = nlohmann::json::array(); },
                   "/sounds/SoundSelector/pitchClips"},
        BadContent{"an unknown clip", [](auto& j) { Selector(j)["perfectClips"][1] = "chirp"; },
                   "/sounds/SoundSelector/perfectClips"},
        BadContent{"no splash list", [](auto& j) { Selector(j).erase("splashClips"); },
                   "/sounds/SoundSelector/splashClips"},
        BadContent{"an empty sequence",
                   [](auto& j) { Characters(j)["sequence"] = nlohmann::json::array(); },
                   "/ui/CharacterSelection/sequence"},
        BadContent{"a character twice", [](auto& j) { Characters(j)["sequence"][3] = 1; },
                   "/ui/CharacterSelection/sequence"},
        BadContent{"a character beyond the models",
                   [](auto& j) { Characters(j)["sequence"][0] = 7; },
                   "/ui/CharacterSelection/sequence"},
        BadContent{"a negative character", [](auto& j) { Characters(j)["sequence"][0] = -1; },
                   "/ui/CharacterSelection/sequence"},
        BadContent{"a cell width of 0", [](auto& j) { Characters(j)["cellWidth"] = 0; },
                   "/ui/CharacterSelection/cellWidth"}),
    ::testing::PrintToStringParamName());
} // namespace
