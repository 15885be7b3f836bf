/*
 * Checks the table that links each tile kind with its tag text, in both directions and through a
 * scene node. Lookup by tag gives an empty optional when the text names no kind.
 */
#include "level/TileKind.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <string>

namespace {
TEST(TileKindTest, EveryKindIsFoundByItsOwnTagAndNoOther) {
    for (const TileKind& kind : TileKind::All()) {
        EXPECT_EQ(TileKind::Tagged(kind.tag), kind.tile) << kind.tag;
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(&TileKind::Of(kind.tile), &kind) << kind.tag;
    }
    // Near misses in case and trailing space show that the match is exact.
    for (const char* tag : {"", "Untagged", "base", "Base ", "Tile0", "PerfectDot"}) {
        EXPECT_EQ(TileKind::Tagged(tag), std::nullopt) << '"' << tag << '"';
    }
}

// The texts the scene, the trace, content and scripts know the kinds by.
TEST(TileKindTest, TheTagsAreTheOnesTheTrackHasAlwaysCarried) {
    // Written out as literals, so a tag changed in the table fails here.
    const std::pair<Tile, const char*> tags[] = {
        {Tile::Base, "Base"},
        {Tile::Spike, "Spike"},
        {Tile::Cracked, "Cracked"},
        {Tile::Jumper, "Jumper"},
        {Tile::ColorChanger, "ColorChanger"},
        {Tile::End, "End"},
        {Tile::Diamond, "Diamond"},
    };
    for (const auto& [tile, tag] : tags) {
        EXPECT_EQ(TileKind::TagOf(tile), tag);
    }
}

TEST(TileKindTest, ANodeIsTheKindItsTagNames) {
    Engine engine(PrefsStore::InMemory());
    GameObject& node = engine.scene().CreateObject("Tile0");
    EXPECT_EQ(TileKind::Of(node), std::nullopt);
    node.SetTag("Cracked");
    EXPECT_EQ(TileKind::Of(node), Tile::Cracked);
}
} // namespace
