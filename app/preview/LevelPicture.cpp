/*
 * Draws a level's track as one picture: platforms as rows climbing from the bottom, in as many
 * columns as needed, with a legend below. The constructor turns the track's JSON into rows, then
 * fixes the column count, the width, the legend's layout and, last, the height, each step building
 * on the one before. Draw only reads those results and paints them in layers onto a raster. Rows
 * and legend share the same tile painting, so a legend sample looks like the tile it explains.
 */
#include "preview/LevelPicture.h"

#include "level/PlatformKind.h"
#include "platform/render/FontAtlas.h"
#include "preview/Raster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {
constexpr int kLanes = 5;
constexpr float kCell = 16.0f;
// Each tile leaves a pixel free on every side, so neighbours stay apart.
constexpr float kInset = 1.0f;
// Two pixels more than a cell. The frame around a tank row reaches one pixel into that gap, so it
// does not touch the next row's lanes.
constexpr float kPitch = 18.0f;
constexpr float kLabel = 26.0f;
constexpr float kColumnGap = 18.0f;
constexpr float kMargin = 14.0f;
constexpr float kHeader = 40.0f;
constexpr float kLegendLine = 22.0f;
constexpr float kMinWidth = 380.0f;
// Taller columns than this stop fitting a laptop screen at once.
constexpr int kMaxRows = 28;

const Color kBackground = Color::FromBytes(24, 27, 33);
const Color kLane = Color::FromBytes(40, 44, 54);
const Color kSweep = Color::FromBytes(66, 72, 88);
const Color kHoleEdge = Color::FromBytes(120, 126, 140);
const Color kInk = Color::FromBytes(232, 234, 238);
const Color kFaint = Color::FromBytes(140, 146, 158);
const Color kMark{0.0f, 0.0f, 0.0f, 0.55f};
const Color kDiamond = Color::FromBytes(90, 230, 255);

// Reads three numbers and ignores the alpha, so tiles are painted opaque.
Color ReadColour(const ordered_json& rgba) {
    return {rgba.at(0).get<float>(), rgba.at(1).get<float>(), rgba.at(2).get<float>(), 1.0f};
}

// Turns a position centred on 0 into a lane counted from the left: -2 gives 0, 0 gives 2 and 2
// gives 4. Halves round away from zero. The result can fall outside 0 to 4, which DrawRow checks
// before it draws a tile.
int LaneOf(float x) {
    return static_cast<int>(std::lround(x)) + kLanes / 2;
}

glm::vec2 Centre(const LevelPicture::Box& box) {
    return (box.min + box.max) * 0.5f;
}

TileMark Mark(Tile tile) {
    return TileKind::Of(tile).mark;
}
} // namespace

LevelPicture::LevelPicture(const ordered_json& track, const FontAtlas& font) : font_(font) {
    try {
        level_ = track.at("level").get<int>();
        for (const ordered_json& platform : track.at("platforms")) {
            rows_.push_back(ReadRow(platform));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the track cannot be drawn: ") + e.what());
    }
    // Must come before the sums below: with no rows, columns_ would be 0 and the next line would
    // divide by it.
    if (rows_.empty()) {
        throw std::runtime_error("the track of level " + std::to_string(level_) +
                                 " has no platforms to draw");
    }
    const int count = static_cast<int>(rows_.size());
    // Both divisions round up. 60 platforms give 87 / 28 = 3 columns and then 62 / 3 = 20 rows in
    // each, so the columns come out even instead of two full ones and a stub.
    columns_ = (count + kMaxRows - 1) / kMaxRows;
    rowsPerColumn_ = (count + columns_ - 1) / columns_;
    const float columnWidth = kLabel + kLanes * kCell + kColumnGap;
    // The last column needs no gap after it, so one is taken off. Three columns give 28 + 3 * 124
    // - 18 = 382 pixels; one or two would be narrower than kMinWidth, which then applies to leave
    // room for the legend and the note.
    width_ = static_cast<int>(std::max(
        kMinWidth, 2.0f * kMargin + static_cast<float>(columns_) * columnWidth - kColumnGap));
    legendTop_ = kHeader + static_cast<float>(rowsPerColumn_) * kPitch + kMargin;
    PlanLegend();
}

LevelPicture::Row LevelPicture::ReadRow(const ordered_json& platform) {
    Row row;
    row.step = platform.at("step").get<int>();
    const int kind = platform.at("kind").get<int>();
    const float x = platform.at("position").at(0).get<float>();
    row.diamond = platform.at("diamond").get<bool>();
    row.tank = kind == PlatformKind::kColorTank;
    for (const ordered_json& tile : platform.at("tiles")) {
        row.tiles.push_back(ReadTile(tile, kind, x));
    }
    const ordered_json& moving = platform.at("moving");
    // The sweep covers both ends of the travel plus the platform's own width, and from may be the
    // larger end. Tiles at -1 and 0 moving between 1 and -1 reach from -2 to 1, lanes 0 to 3. The
    // first and last tiles stand for the outer edges, so this relies on the tiles being listed
    // from left to right.
    if (!moving.is_null() && !row.tiles.empty()) {
        const float from = moving.at("from").at(0).get<float>();
        const float to = moving.at("to").at(0).get<float>();
        const float first = platform.at("tiles").front().at("x").get<float>();
        const float last = platform.at("tiles").back().at("x").get<float>();
        row.sweepFrom = LaneOf(first + std::min(from, to));
        row.sweepTo = LaneOf(last + std::max(from, to));
    }
    return row;
}

// The start platforms' tiles are "End" tiles too, drawn plain: the flag marks the end.
LevelPicture::Cell LevelPicture::ReadTile(const ordered_json& tile, int kind, float platformX) {
    Cell out;
    out.lane = LaneOf(platformX + tile.at("x").get<float>());
    out.colour = ReadColour(tile.at("rgba"));
    out.dot = tile.at("dot").get<bool>();
    out.hole = !tile.at("active").get<bool>();
    const std::optional<Tile> tileKind = TileKind::Tagged(tile.at("tag").get<std::string>());
    if (tileKind && (*tileKind != Tile::End || kind == PlatformKind::kEnd)) {
        out.mark = TileKind::Of(*tileKind).mark;
    }
    return out;
}

// The colours of this level's own tiles, so the legend reads in the level's theme.
Color LevelPicture::FirstColour(TileMark mark, Color fallback) const {
    for (const Row& row : rows_) {
        for (const Cell& tile : row.tiles) {
            // Holes are passed over because they are drawn as an outline and their colour never
            // shows.
            if (!tile.hole && tile.mark == mark) {
                return tile.colour;
            }
        }
    }
    return fallback;
}

// Runs in the constructor because the picture's height depends on how many lines the legend wraps
// to. It needs rows_ for the colours, and width_ and legendTop_ for the layout.
void LevelPicture::PlanLegend() {
    // The fallbacks form a chain: a level without jumpers shows that sample in the colour of its
    // plain tiles, and one without colour changers uses the spike colour.
    const Color safe = FirstColour(TileMark::None, kInk);
    const Color spike = FirstColour(Mark(Tile::Spike), kFaint);
    const auto sample = [](Tile tile, Color colour) {
        // The sample is filled by position: lane, mark, hole, colour and, where given, dot. Its
        // lane is unused, since DrawLegend passes the box itself.
        return LegendItem{std::string(TileKind::Of(tile).legend), {0, Mark(tile), false, colour}};
    };
    legend_ = {
        sample(Tile::Base, safe),
        sample(Tile::Spike, spike),
        sample(Tile::Cracked, FirstColour(Mark(Tile::Cracked), safe)),
        {"hole", {0, TileMark::None, true, kLane}},
        {"dot", {0, TileMark::None, false, safe, true}},
        {std::string(TileKind::Of(Tile::Diamond).legend), {0, TileMark::None, false, safe}, true},
        sample(Tile::Jumper, FirstColour(Mark(Tile::Jumper), safe)),
        sample(Tile::ColorChanger, FirstColour(Mark(Tile::ColorChanger), spike)),
        {"sliding", {0, TileMark::None, false, safe}, false, true},
        sample(Tile::End, FirstColour(Mark(Tile::End), kInk)),
    };
    glm::vec2 at{kMargin, legendTop_};
    for (LegendItem& item : legend_) {
        const float itemWidth =
            kCell * (item.sweep ? 2.0f : 1.0f) + 6.0f + font_.Measure(item.label, 12.0f) + 16.0f;
        // Wraps when the item would cross the right margin, but never at the start of a line, so a
        // label too wide for any line does not leave an empty one. At width 380 the limit is 366:
        // an item 68 wide at x 310 would end at 378 and moves down a line.
        if (at.x + itemWidth > static_cast<float>(width_) - kMargin && at.x > kMargin) {
            at = {kMargin, at.y + kLegendLine};
        }
        item.at = at;
        at.x += itemWidth;
    }
    // The position is that of the last item, so one more line clears it. If that item sits at 436,
    // the note goes to 470 and the picture is 484 high.
    noteTop_ = at.y + kLegendLine + 12.0f;
    height_ = static_cast<int>(noteTop_ + kMargin);
}

// Step 0 is at the bottom of the left column, and each column fills upwards. With 20 rows per
// column, step 23 is in column 1, three from the bottom: left is 14 + 124 + 26 = 164 and top is 40
// + 16 * 18 = 328. The columns were planned from the number of rows, so steps must start at 0 and
// stay below that number to land on them.
LevelPicture::Box LevelPicture::LaneBox(int step) const {
    const int column = step / rowsPerColumn_;
    const int fromBottom = step % rowsPerColumn_;
    const float left =
        kMargin + static_cast<float>(column) * (kLabel + kLanes * kCell + kColumnGap) + kLabel;
    const float top = kHeader + static_cast<float>(rowsPerColumn_ - 1 - fromBottom) * kPitch;
    return {{left, top}, {left + kLanes * kCell, top + kCell}};
}

LevelPicture::Box LevelPicture::TileBox(int step, int lane) const {
    const Box lanes = LaneBox(step);
    const float left = lanes.min.x + static_cast<float>(lane) * kCell;
    // The inset leaves a square of 14 pixels in a cell of 16.
    return {{left + kInset, lanes.min.y + kInset}, {left + kCell - kInset, lanes.max.y - kInset}};
}

Image LevelPicture::Draw() const {
    Raster raster(width_, height_, kBackground);
    DrawHeader(raster);
    for (const Row& row : rows_) {
        DrawRow(raster, row);
    }
    DrawLegend(raster);
    return raster.image();
}

void LevelPicture::DrawHeader(Raster& raster) const {
    raster.Text(font_, "Level " + std::to_string(level_), {kMargin, 26.0f}, 20.0f, kInk);
    raster.Text(font_, std::to_string(rows_.size()) + " platforms", {kMargin + 110.0f, 25.0f},
                12.0f, kFaint);
}

// Later layers cover earlier ones: the lane strip, the sweep, the tiles with their diamonds, then
// the tank's frame around it all.
void LevelPicture::DrawRow(Raster& raster, const Row& row) const {
    const Box lanes = LaneBox(row.step);
    raster.FillRect(lanes.min, lanes.max, kLane);
    if (row.step % 5 == 0) {
        const std::string label = std::to_string(row.step);
        const float width = font_.Measure(label, 10.0f);
        // Subtracting the measured width lines the numbers up on their right, five pixels short of
        // the lanes.
        raster.Text(font_, label, {lanes.min.x - 5.0f - width, lanes.max.y - 4.0f}, 10.0f, kFaint);
    }
    DrawSweep(raster, lanes, row.sweepFrom, row.sweepTo);
    for (const Cell& tile : row.tiles) {
        // A tile outside the five lanes would land on the step numbers or in the next column, so
        // it is left out.
        if (tile.lane >= 0 && tile.lane < kLanes) {
            DrawTile(raster, TileBox(row.step, tile.lane), tile);
            // The platform says whether there is a diamond and the dot says on which tile, so both
            // are needed.
            if (row.diamond && tile.dot) {
                DrawDiamond(raster, Centre(TileBox(row.step, tile.lane)));
            }
        }
    }
    if (row.tank) {
        raster.FrameRect(lanes.min - 1.0f, lanes.max + 1.0f, kInk);
    }
}

// The lanes a sliding platform passes over, with arrows at the ends of its travel.
void LevelPicture::DrawSweep(Raster& raster, Box lanes, int from, int to) const {
    // A range that runs backwards means there is nothing to sweep.
    if (to < from) {
        return;
    }
    const float left = lanes.min.x + static_cast<float>(from) * kCell;
    // The last lane is included, hence the + 1: lanes 0 to 3 span four cells, 64 pixels.
    const float right = lanes.min.x + static_cast<float>(to + 1) * kCell;
    raster.FillRect({left, lanes.min.y + kInset}, {right, lanes.max.y - kInset}, kSweep);
    const float y = Centre(lanes).y;
    raster.FillTriangle({left + 1.0f, y}, {left + 6.0f, y - 4.0f}, {left + 6.0f, y + 4.0f}, kInk);
    raster.FillTriangle({right - 1.0f, y}, {right - 6.0f, y - 4.0f}, {right - 6.0f, y + 4.0f},
                        kInk);
}

void LevelPicture::DrawTile(Raster& raster, Box box, const Cell& tile) const {
    // A hole is an outline only; its colour, mark and dot are ignored.
    if (tile.hole) {
        raster.FrameRect(box.min, box.max, kHoleEdge);
        return;
    }
    raster.FillRect(box.min, box.max, tile.colour);
    // Marks go on before the dot, so the dot stays visible on a marked tile.
    DrawMarks(raster, box, tile.mark);
    if (tile.dot) {
        raster.FillDisc(Centre(box), 2.5f, Color::White());
    }
}

// The marks stay three pixels inside the tile, so its edge always shows the plain colour.
void LevelPicture::DrawMarks(Raster& raster, Box box, TileMark mark) const {
    // Three pixels off each side of a 14 pixel tile leave a square of 8 for the marks.
    const glm::vec2 min = box.min + 3.0f;
    const glm::vec2 max = box.max - 3.0f;
    const glm::vec2 mid = Centre(box);
    switch (mark) {
    case TileMark::Spikes:
        raster.FillTriangle({min.x, max.y}, {mid.x - 1.0f, max.y}, {min.x + 2.0f, min.y}, kMark);
        raster.FillTriangle({mid.x + 1.0f, max.y}, {max.x, max.y}, {max.x - 2.0f, min.y}, kMark);
        break;
    case TileMark::Crack:
        raster.Line({min.x, min.y}, {mid.x, mid.y - 1.0f}, 1.2f, kMark);
        raster.Line({mid.x, mid.y - 1.0f}, {mid.x - 1.0f, mid.y + 2.0f}, 1.2f, kMark);
        raster.Line({mid.x - 1.0f, mid.y + 2.0f}, {max.x, max.y}, 1.2f, kMark);
        break;
    case TileMark::Pad:
        raster.FillTriangle({mid.x, min.y}, {min.x, mid.y + 1.0f}, {max.x, mid.y + 1.0f},
                            Color::White());
        raster.FillRect({mid.x - 1.0f, mid.y + 1.0f}, {mid.x + 1.0f, max.y}, Color::White());
        break;
    case TileMark::Tank:
        raster.FillDisc(mid, 2.5f, kMark);
        break;
    case TileMark::Flag:
        // Two squares of 4 touching at a corner fill that square of 8 from top left to bottom
        // right, like part of a chequered flag.
        raster.FillRect(min, min + 4.0f, kMark);
        raster.FillRect(min + 4.0f, min + 8.0f, kMark);
        break;
    // Neither draws anything here: diamonds are added on top by DrawDiamond, which goes by the
    // platform's flag and not by a tile's mark.
    case TileMark::None:
    case TileMark::Diamond:
        break;
    }
}

void LevelPicture::DrawDiamond(Raster& raster, glm::vec2 centre) const {
    // Two triangles share the middle line, giving a diamond 9 wide and 11 high.
    raster.FillTriangle(centre + glm::vec2{0.0f, -5.5f}, centre + glm::vec2{-4.5f, 0.0f},
                        centre + glm::vec2{4.5f, 0.0f}, kDiamond);
    raster.FillTriangle(centre + glm::vec2{0.0f, 5.5f}, centre + glm::vec2{-4.5f, 0.0f},
                        centre + glm::vec2{4.5f, 0.0f}, kDiamond);
}

void LevelPicture::DrawLegend(Raster& raster) const {
    for (const LegendItem& item : legend_) {
        // The same inset as in TileBox, so samples have the size of real tiles.
        const Box box{item.at + kInset, item.at + glm::vec2{kCell - kInset}};
        if (item.sweep) {
            // Lanes 0 to 1 make the sample two cells wide, drawn first so the tile lies on top.
            DrawSweep(raster, {item.at, item.at + glm::vec2{2.0f * kCell, kCell}}, 0, 1);
        }
        DrawTile(raster, box, item.sample);
        if (item.diamond) {
            DrawDiamond(raster, Centre(box));
        }
        // Must match the width PlanLegend allows for a sample, or labels would run into the next
        // item.
        const float swatch = kCell * (item.sweep ? 2.0f : 1.0f);
        raster.Text(font_, item.label, {item.at.x + swatch + 6.0f, item.at.y + 12.0f}, 12.0f, kInk);
    }
    raster.Text(font_, "The first platform is at the bottom; the colours swap at every tank.",
                {kMargin, noteTop_}, 11.0f, kFaint);
}
