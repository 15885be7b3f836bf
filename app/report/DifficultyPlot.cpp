/*
 * Draws the difficulty report as one SVG picture. Svg() sets the order: white background, title,
 * four panels from top to bottom, then the level axis under the last one. The panels place their
 * marks with LevelX and BarWidth, so a level keeps the same column in all four, and they call
 * DrawPanel first because SVG paints later elements over earlier ones. Options and outcomes are
 * held by reference and must outlive the plot.
 */
#include "report/DifficultyPlot.h"

#include "report/SvgWriter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kWidth = 1000.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kHeight = 740.0;
// 1000 - 64 - 24 leaves 912; the left margin holds the tick labels, which end 6 short of the
// panel.
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr int kMaxLevelTicks = 12;

const char* kInk = "#1f2430";
const char* kFaint = "#6b7280";
const char* kGrid = "#d9dce3";
const char* kPanel = "#f6f7f9";

const char* RateColour(double rate) {
    // A rate on a limit gets the better colour: 2 clears in 5 attempts give 0.4 and amber, 1 in 5
    // gives red. The title in DrawClearRates quotes the same limits.
    return rate >= 0.8 ? "#3a9d5d" : rate >= 0.4 ? "#e0a526" : "#d64545";
}

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100.0))) + "%";
}

// Takes the smallest round step that leaves about a dozen labels. For 30 levels, steps 1 and 2
// leave 30 and 15, which is too many, and 30 / 5 = 6 fits, so the step is 5.
int LevelTickStep(std::size_t levels) {
    for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        if (levels / static_cast<std::size_t>(step) <= kMaxLevelTicks) {
            return step;
        }
    }
    // Reached from 13000 levels on, where even a step of 1000 leaves more than 12.
    return static_cast<int>(levels / kMaxLevelTicks) + 1;
}
} // namespace

double DifficultyPlot::LevelX(std::size_t index) const {
    // The half centres the mark in its level's slot: with 10 levels a slot is 91.2 wide and index
    // 0 lands at 64 + 45.6 = 109.6. The max keeps an empty report from dividing by zero.
    return kLeft + (static_cast<double>(index) + 0.5) * kPlotWidth /
                       static_cast<double>(std::max<std::size_t>(outcomes_.size(), 1));
}

double DifficultyPlot::BarWidth() const {
    return 0.8 * kPlotWidth / static_cast<double>(std::max<std::size_t>(outcomes_.size(), 1));
}

std::string DifficultyPlot::Svg() const {
    SvgWriter svg(kWidth, kHeight);
    svg.Rect(0, 0, kWidth, kHeight, "#ffffff");
    DrawTitle(svg);
    // The braces give a panel's top and height; the last one ends at 594 + 90 = 684, where the
    // axis starts.
    DrawClearRates(svg, {96.0, 200.0});
    DrawAttempts(svg, {332.0, 100.0});
    DrawObstacles(svg, {468.0, 90.0});
    DrawTracks(svg, {594.0, 90.0});
    DrawLevelAxis(svg, 684.0);
    return svg.Finish();
}

void DifficultyPlot::DrawTitle(SvgWriter& svg) const {
    const BotReflexes& hand = options_.reflexes;
    svg.Text({kLeft, 30},
             "How hard levels " + std::to_string(options_.firstLevel) + " to " +
                 std::to_string(options_.lastLevel) + " are for a player with human reflexes",
             18, kInk, SvgWriter::Anchor::Start, true);
    svg.Text({kLeft, 52},
             std::to_string(options_.attempts) + " attempts per level; reacts after " +
                 std::to_string(std::lround(hand.reactionSeconds * 1000.0f)) +
                 " ms, drags at most " + SvgWriter::Number(hand.dragSpeed) + " px/s, aims up to " +
                 SvgWriter::Number(hand.aimNoise) + " tile off the centre",
             12, kFaint);
}

void DifficultyPlot::DrawPanel(SvgWriter& svg, Panel panel, const std::string& title,
                               const std::vector<std::pair<double, std::string>>& ticks) const {
    svg.Rect(kLeft, panel.top, kPlotWidth, panel.height, kPanel);
    for (const auto& [share, label] : ticks) {
        // SVG's y grows downwards, so share 1 is the top edge and share 0 the bottom.
        const double y = panel.top + panel.height * (1.0 - share);
        svg.Line({kLeft, y}, {kLeft + kPlotWidth, y}, kGrid, 1);
        svg.Text({kLeft - 6, y + 4}, label, 11, kFaint, SvgWriter::Anchor::End);
    }
    svg.Text({kLeft, panel.top - 8}, title, 13, kInk, SvgWriter::Anchor::Start, true);
}

void DifficultyPlot::DrawClearRates(SvgWriter& svg, Panel panel) const {
    DrawPanel(
        svg, panel,
        "Cleared (bars; green 80% and more, red under 40%) and how far the attempts got (line)",
        {{0.0, "0%"}, {0.5, "50%"}, {1.0, "100%"}});
    std::vector<SvgWriter::Point> progress;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const double rate = outcomes_[i].ClearRate();
        const double height = panel.height * rate;
        svg.Rect(LevelX(i) - BarWidth() / 2, panel.top + panel.height - height, BarWidth(), height,
                 RateColour(rate));
        progress.push_back(
            {LevelX(i), panel.top + panel.height * (1.0 - outcomes_[i].MeanProgress())});
    }
    // Drawn after the loop so that the line lies over the bars.
    svg.Polyline(progress, kInk, 1.5);
}

// Levels no attempt cleared sit on a row of their own above the counts.
void DifficultyPlot::DrawAttempts(SvgWriter& svg, Panel panel) const {
    const int most = std::max(options_.attempts, 1);
    // Dividing by most instead of most - 1 keeps the last attempt below the "never" row: with 5
    // attempts the first sits at 0, the fifth at 0.8 and "never" at 1.
    auto share = [&](int attempts) { return static_cast<double>(attempts - 1) / most; };
    std::vector<std::pair<double, std::string>> ticks = {{share(1), "1"}};
    if (most > 1) {
        ticks.push_back({share(most), std::to_string(most)});
    }
    ticks.push_back({1.0, "never"});
    DrawPanel(svg, panel, "Attempts until the first clear", ticks);
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const int attempts = outcomes_[i].AttemptsToClear();
        const double y = panel.top + panel.height * (1.0 - (attempts == 0 ? 1.0 : share(attempts)));
        svg.Circle({LevelX(i), y}, std::clamp(BarWidth() / 2, 2.0, 5.0),
                   attempts == 0 ? RateColour(0.0) : kInk);
    }
}

void DifficultyPlot::DrawObstacles(SvgWriter& svg, Panel panel) const {
    // The scale ends at the highest rate rounded up to a tenth, so 0.23 gives 0.3. Starting from
    // 0.1 keeps the division below away from zero when the tracks have no obstacles.
    double top = 0.1;
    for (const LevelOutcome& outcome : outcomes_) {
        top = std::max(top, std::ceil(outcome.makeup.obstacleRate * 10.0) / 10.0);
    }
    DrawPanel(svg, panel, "Obstacles: the share of landing tiles that are spikes, cracked or holes",
              {{0.0, "0%"}, {0.5, Percent(top / 2)}, {1.0, Percent(top)}});
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const double height = panel.height * outcomes_[i].makeup.obstacleRate / top;
        svg.Rect(LevelX(i) - BarWidth() / 2, panel.top + panel.height - height, BarWidth(), height,
                 "#5b7db8");
    }
}

// Sliding platforms on the scale of the whole track, so both read as parts of it.
void DifficultyPlot::DrawTracks(SvgWriter& svg, Panel panel) const {
    int most = 1;
    for (const LevelOutcome& outcome : outcomes_) {
        most = std::max(most, outcome.makeup.platforms);
    }
    DrawPanel(svg, panel, "Track: platforms (grey) and the sliding ones among them (dark)",
              {{0.0, "0"}, {1.0, std::to_string(most)}});
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const TrackMakeup& makeup = outcomes_[i].makeup;
        const double all = panel.height * makeup.platforms / most;
        const double sliding = panel.height * makeup.sliding / most;
        const double left = LevelX(i) - BarWidth() / 2;
        // Both bars stand on the bottom edge, so the dark one has to come second or the grey one
        // would hide it.
        svg.Rect(left, panel.top + panel.height - all, BarWidth(), all, "#b8bfcc");
        svg.Rect(left, panel.top + panel.height - sliding, BarWidth(), sliding, "#39415a");
    }
}

void DifficultyPlot::DrawLevelAxis(SvgWriter& svg, double y) const {
    const int step = LevelTickStep(outcomes_.size());
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const int level = outcomes_[i].level;
        // The first level is labelled even off the step: levels 1 to 100 have step 10 and show 1,
        // 10, 20 and so on to 100.
        if (level % step == 0 || i == 0) {
            svg.Text({LevelX(i), y + 16}, std::to_string(level), 11, kFaint,
                     SvgWriter::Anchor::Middle);
            svg.Line({LevelX(i), y}, {LevelX(i), y + 4}, kFaint, 1);
        }
    }
    svg.Text({kLeft + kPlotWidth / 2, y + 36}, "level", 12, kInk, SvgWriter::Anchor::Middle);
}
