#pragma once

#include "report/DifficultyReport.h"

#include <string>
#include <vector>

class SvgWriter;

// The report as a picture: four panels over the levels, one above the other, sharing the
// level axis: how often the player cleared each level and how far it got, how many
// attempts the first clear took, how much of each track is obstacles, and how long each
// track is with how many sliding platforms.
class DifficultyPlot {
public:
    DifficultyPlot(const ReportOptions& options, const std::vector<LevelOutcome>& outcomes)
        : options_(options), outcomes_(outcomes) {}

    std::string Svg() const;

private:
    struct Panel {
        double top;
        double height;
    };

    double LevelX(std::size_t index) const;
    double BarWidth() const;
    void DrawTitle(SvgWriter& svg) const;
    void DrawPanel(SvgWriter& svg, Panel panel, const std::string& title,
                   const std::vector<std::pair<double, std::string>>& ticks) const;
    void DrawClearRates(SvgWriter& svg, Panel panel) const;
    void DrawAttempts(SvgWriter& svg, Panel panel) const;
    void DrawObstacles(SvgWriter& svg, Panel panel) const;
    void DrawTracks(SvgWriter& svg, Panel panel) const;
    void DrawLevelAxis(SvgWriter& svg, double y) const;

    const ReportOptions& options_;
    const std::vector<LevelOutcome>& outcomes_;
};
