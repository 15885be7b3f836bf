/*
 * Builds the level from the game's real content and checks the templates and materials it leaves
 * in the scene, then spoils that content in one place at a time and checks that assembly refuses
 * it. The first part goes through Assemble, which hands back the Platform_Manager whose fields
 * lead to the platforms, decorations and materials. The second part is a table: each row edits a
 * fresh copy of the content and gives the JSON path that the ContentError must name.
 */
#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PrefsStore.h"
#include "support/RealContent.h"
#include "support/RowName.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {
ContentReader Reader(const nlohmann::json& content) {
    return ContentReader::FromText(content.dump(), "content.json");
}

class LevelAssemblyTest : public ::testing::Test {
protected:
    // The returned manager belongs to the scene, so it is good for as long as the engine is; that
    // is why the engine is a member of the fixture and not a local here.
    Platform_Manager& Assemble() {
        AssembleLevel(engine.scene(), Reader(RealContent()));
        return *engine.scene().FindObjectOfType<Platform_Manager>();
    }

    Engine engine{PrefsStore::InMemory()};
};

// Tile k sits at x = k - 2, whatever the count: five tiles run from -2 to 2, while two take -2 and
// -1 and so lie off centre. A failed ASSERT leaves only this helper, and the calling test goes on
// to its next platform.
void ExpectTiles(const GameObject& platform, std::size_t count) {
    const auto& element = *platform.GetComponent<Platform_Element>();
    ASSERT_EQ(element.childs.size(), count) << platform.name();
    for (std::size_t k = 0; k < count; ++k) {
        const GameObject& tile = *element.childs[k];
        EXPECT_EQ(tile.parent(), &platform);
        // The order in childs and the order of the object's own children have to agree, as k
        // indexes both; other children of the platform must come after the tiles.
        EXPECT_EQ(platform.GetChild(k), &tile) << "tiles come first, in lane order";
        EXPECT_EQ(tile.transform().localPosition(), glm::vec3(static_cast<float>(k) - 2, 0, 0));
        EXPECT_EQ(tile.childCount(), 0u);
        const BoxCollider* box = tile.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Tiles are one unit apart, so a wider box would reach past its own lane.
        EXPECT_LE(box->size.x, 1.0f);
        EXPECT_FALSE(box->isTrigger);
        ASSERT_NE(tile.GetComponent<MeshRenderer>(), nullptr);
    }
}

TEST_F(LevelAssemblyTest, EveryTemplateLivesUnderTheTemplatesWithItsTiles) {
    Platform_Manager& manager = Assemble();
    GameObject* templates[] = {manager.platformTemplate,  manager.MoveablePlatform1,
                               manager.MoveablePlatform2, manager.MoveablePlatform3,
                               manager.ColorTankTemplate, manager.perfectObj,
                               manager.jumperObj,         manager.diamondObj};
    for (GameObject* original : templates) {
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(original->parent(), &engine.scene().templates());
        EXPECT_FALSE(original->activeInHierarchy());
    }
    ExpectTiles(*manager.platformTemplate, 5);
    ExpectTiles(*manager.MoveablePlatform1, 2);
    ExpectTiles(*manager.MoveablePlatform2, 3);
    ExpectTiles(*manager.MoveablePlatform3, 4);
    ExpectTiles(*manager.ColorTankTemplate, 5);
}

TEST_F(LevelAssemblyTest, OnlyTheDiamondOfTheDecorationsMeetsTheBall) {
    Platform_Manager& manager = Assemble();
    EXPECT_EQ(manager.perfectObj->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(manager.jumperObj->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(manager.ColorTankTemplate->Find("Tank")->GetComponent<BoxCollider>(), nullptr);
    const GameObject& diamond = *manager.diamondObj;
    EXPECT_TRUE(diamond.CompareTag("Diamond"));
    ASSERT_NE(diamond.GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(diamond.GetComponent<BoxCollider>()->isTrigger);
}

TEST_F(LevelAssemblyTest, TheTileMaterialsAreSharedByRole) {
    Platform_Manager& manager = Assemble();
    EXPECT_EQ(manager.correctMat->name(), "Block1Mat");
    EXPECT_EQ(manager.incorrectMat->name(), "Block2Mat");
    EXPECT_EQ(manager.Cracked1Mat->name(), "Cracked1Mat");
    EXPECT_EQ(manager.Cracked2Mat->name(), "Cracked2Mat");
    EXPECT_EQ(manager.endMat->name(), "endMat");
    // The expected colour is read from the content itself, so changing it there needs no change
    // here. Its four entries are bytes.
    const nlohmann::json content = RealContent();
    const nlohmann::json& end = content["level"]["endMat"];
    EXPECT_EQ(manager.endMat->color(),
              Color::FromBytes(end[0].get<std::uint8_t>(), end[1].get<std::uint8_t>(),
                               end[2].get<std::uint8_t>(), end[3].get<std::uint8_t>()));
    const GameObject& tile = *manager.platformTemplate->GetChild(0);
    // This compares the material object, not its name: a tile with a separate but equal Block1Mat
    // would fail.
    EXPECT_EQ(tile.GetComponent<MeshRenderer>()->sharedMaterial(), manager.correctMat);
    EXPECT_EQ(manager.ColorTankTemplate->Find("Tank")
                  ->GetComponent<MeshRenderer>()
                  ->sharedMaterial()
                  ->name(),
              "TankMat");
}

struct BadContent {
    std::string what;
    std::function<void(nlohmann::json&)> spoil;
    std::string path;
};

// PrintToStringParamName makes the test's name from this output, and GoogleTest wants those names
// unique and made of letters, digits and underscores, so the what texts have to stay distinct
// between rows.
void PrintTo(const BadContent& r, std::ostream* out) {
    *out << RowName(r.what);
}

class LevelContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(LevelContent, IsRefusedNamingTheFileAndThePlace) {
    const BadContent c = GetParam();
    nlohmann::json content = RealContent();
    c.spoil(content);
    Engine engine(PrefsStore::InMemory());
    try {
        AssembleLevel(engine.scene(), Reader(content));
        FAIL() << "accepted content with " << c.what;
    } catch (const ContentError& e) {
        // The colon and the word expected pin the end of the path, so an error at /level/moving/1
        // does not pass for a row that gives /level/moving.
        EXPECT_NE(std::string(e.what()).find("content.json: " + c.path + ": expected"),
                  std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContent,
    ::testing::Values(
        BadContent{"no level section", [](auto& j) { j.erase("level"); }, "/level"},
        BadContent{"six tiles", [](auto& j) { j["level"]["moving"][1]["tiles"] = 6; },
                   "/level/moving/1/tiles"},
        BadContent{"one tile", [](auto& j) { j["level"]["moving"][0]["tiles"] = 1; },
                   "/level/moving/0/tiles"},
        BadContent{"two moving platforms", [](auto& j) { j["level"]["moving"].erase(2); },
                   "/level/moving"},
        BadContent{"four moving platforms",
                   [](auto& j) {
                       // Three tiles are fine for a moving platform, so it is the number of
                       // entries that is refused, and the error names the list, not
                       // /level/moving/3.
                       j["level"]["moving"].push_back({{"tiles", 3}});
                   },
                   "/level/moving"},
        BadContent{"a wide tile",
                   [](auto& j) {
                       // Just over the width of 1 that ExpectTiles allows.
                       j["level"]["tile"]["collider"]["size"] = {1.01, 0.5, 1};
                   },
                   "/level/tile/collider/size"},
        BadContent{"a flat tile",
                   [](auto& j) {
                       j["level"]["tile"]["collider"]["size"] = {1, 0, 1};
                   },
                   "/level/tile/collider/size"},
        BadContent{"a wide diamond",
                   [](auto& j) {
                       j["level"]["diamond"]["collider"]["size"] = {3, 0.5, 0.5};
                   },
                   "/level/diamond/collider/size"},
        BadContent{"no end colour", [](auto& j) { j["level"].erase("endMat"); }, "/level/endMat"},
        BadContent{"a bad end colour",
                   [](auto& j) {
                       // A colour needs four entries, and this one has three.
                       j["level"]["endMat"] = {1, 2, 3};
                   },
                   "/level/endMat"},
        BadContent{"no dot mesh", [](auto& j) { j["level"]["perfectDot"].erase("mesh"); },
                   "/level/perfectDot/mesh"}),
    ::testing::PrintToStringParamName());
} // namespace
