#pragma once

#include "platform/scene/Tag.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class GameObject;

// What the ball's ray can meet on the track: the tile kinds, and the diamond standing on a
// tile.
enum class Tile { Base, Spike, Cracked, Jumper, ColorChanger, End, Diamond };

// The two sets of shared tile materials. A tank swaps the roles within each set.
enum class TileFinish { Block, Cracked, None };

// Which of a set's two materials a kind is dressed in: the safe colour's or the other's.
// A theme gives the first colour to the safe ones and the second to the others, and the
// colour-blind pattern stripes the others.
enum class TileShade { Safe, Other };

// What the level picture draws over a tile's colour.
enum class TileMark { None, Spikes, Crack, Pad, Tank, Flag, Diamond };

// One row of the table of tile kinds, the one place the vocabulary of the track lives. The
// tag is what the scene, the trace, content and scripts know a kind by, so it never changes.
struct TileKind {
    Tile tile;
    std::string_view tag;
    // Ends the run or gives way when the ball comes down on it.
    bool obstacle;
    TileFinish finish;
    TileShade shade;
    TileMark mark;
    // The kind's name in the level picture's legend.
    std::string_view legend;

    static constexpr std::array<TileFinish, 2> kFinishes = {TileFinish::Block, TileFinish::Cracked};

    static const std::array<TileKind, 7>& All();
    static const TileKind& Of(Tile tile);
    // The kind a tag names; none for any other tag.
    static std::optional<Tile> Tagged(std::string_view tag);
    static std::optional<Tile> Of(const GameObject& node);
    static std::string_view TagOf(Tile tile) { return Of(tile).tag; }
    // The kind's tag as objects carry it, to set and compare by address.
    static Tag TagHandle(Tile tile) {
        static const std::array<Tag, 7> handles = MakeTagHandles();
        return handles[static_cast<std::size_t>(tile)];
    }

private:
    static std::array<Tag, 7> MakeTagHandles();
};
