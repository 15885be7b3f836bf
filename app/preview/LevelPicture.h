#pragma once

#include "level/TileKind.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class FontAtlas;
class Raster;

// A level's track seen from above, drawn from its JSON (as `skipstone level N` prints it):
// one row per platform, the first at the bottom, wrapping into columns so that the longest
// track stays on one screen; each tile in its material's colour with marks for what it is,
// a legend and the level number.
class LevelPicture {
public:
    struct Box {
        glm::vec2 min;
        glm::vec2 max;
    };

    // Throws std::runtime_error when the track lacks what a picture needs.
    LevelPicture(const nlohmann::ordered_json& track, const FontAtlas& font);

    Image Draw() const;
    // Where a tile in that lane (0 to 4, left to right) of the platform at that step is drawn.
    Box TileBox(int step, int lane) const;

private:
    // One tile as drawn: a hole is a tile that is not there, whatever its kind.
    struct Cell {
        int lane = 0;
        TileMark mark = TileMark::None;
        bool hole = false;
        Color colour;
        bool dot = false;
    };
    struct Row {
        int step = 0;
        std::vector<Cell> tiles;
        bool diamond = false;
        bool tank = false;
        // The lanes a sliding platform sweeps, or none.
        int sweepFrom = 0;
        int sweepTo = -1;
    };
    struct LegendItem {
        std::string label;
        Cell sample;
        bool diamond = false;
        bool sweep = false;
        glm::vec2 at{0.0f};
    };

    static Row ReadRow(const nlohmann::ordered_json& platform);
    static Cell ReadTile(const nlohmann::ordered_json& tile, int kind, float platformX);
    void PlanLegend();
    Box LaneBox(int step) const;
    void DrawHeader(Raster& raster) const;
    void DrawRow(Raster& raster, const Row& row) const;
    void DrawSweep(Raster& raster, Box lanes, int from, int to) const;
    void DrawTile(Raster& raster, Box box, const Cell& tile) const;
    void DrawMarks(Raster& raster, Box box, TileMark mark) const;
    void DrawDiamond(Raster& raster, glm::vec2 centre) const;
    void DrawLegend(Raster& raster) const;
    // The colour of the level's first tile drawn with that mark, holes aside.
    Color FirstColour(TileMark mark, Color fallback) const;

    const FontAtlas& font_;
    int level_ = 0;
    std::vector<Row> rows_;
    std::vector<LegendItem> legend_;
    int columns_ = 1;
    int rowsPerColumn_ = 1;
    int width_ = 0;
    int height_ = 0;
    float legendTop_ = 0.0f;
    float noteTop_ = 0.0f;
};
