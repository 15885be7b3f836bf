/*
 * Holds the table that ties each tile kind to its tag, materials, mark and legend, and answers
 * lookups in both directions. Going from a kind to its row is a plain index, so the rows must keep
 * the enumeration's order; going from a tag or an object to a kind searches them.
 */
#include "level/TileKind.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstddef>

namespace {
// In the order of the enumeration. The start platforms' tiles are "End" tiles too, in the
// safe material; the end platform dresses its own in the end material.
constexpr std::array<TileKind, 7> kKinds = {{
    {Tile::Base, "Base", false, TileFinish::Block, TileShade::Safe, TileMark::None, "safe"},
    {Tile::Spike, "Spike", true, TileFinish::Block, TileShade::Other, TileMark::Spikes, "spike"},
    {Tile::Cracked, "Cracked", true, TileFinish::Cracked, TileShade::Safe, TileMark::Crack,
     "cracked"},
    {Tile::Jumper, "Jumper", false, TileFinish::Block, TileShade::Safe, TileMark::Pad, "jump pad"},
    {Tile::ColorChanger, "ColorChanger", false, TileFinish::Block, TileShade::Safe, TileMark::Tank,
     "tank"},
    {Tile::End, "End", false, TileFinish::Block, TileShade::Safe, TileMark::Flag, "end"},
    {Tile::Diamond, "Diamond", false, TileFinish::None, TileShade::Safe, TileMark::Diamond,
     "diamond"},
}};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].tile) != i) {
            return false;
        }
    }
    return true;
}
// With the Spike and Cracked rows swapped, Of(Tile::Spike) would return the Cracked row, so a
// wrong order stops the build.
static_assert(InEnumOrder(), "the rows follow the enumeration");
} // namespace

const std::array<TileKind, 7>& TileKind::All() {
    return kKinds;
}

const TileKind& TileKind::Of(Tile tile) {
    return kKinds[static_cast<std::size_t>(tile)];
}

std::optional<Tile> TileKind::Tagged(std::string_view tag) {
    const auto* row = std::find_if(kKinds.begin(), kKinds.end(),
                                   [tag](const TileKind& kind) { return kind.tag == tag; });
    // A tag that matches no row, in exact spelling, gives nullopt.
    return row != kKinds.end() ? std::optional<Tile>(row->tile) : std::nullopt;
}

std::optional<Tile> TileKind::Of(const GameObject& node) {
    for (const TileKind& kind : kKinds) {
        // Compares ready-made handles rather than text; the first match wins.
        if (node.CompareTag(TagHandle(kind.tile))) {
            return kind.tile;
        }
    }
    return std::nullopt;
}

std::array<Tag, 7> TileKind::MakeTagHandles() {
    std::array<Tag, 7> made;
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // Handle i belongs to row i, which lets TagHandle index by the enumeration value.
        made[i] = Tag(kKinds[i].tag);
    }
    return made;
}
