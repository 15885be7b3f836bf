/*
 * Works out whether a theme's two colours stay distinguishable for red-green colour-blind players
 * and holds the result against what the README promises. A colour passes from encoded sRGB through
 * Linear and Seen into simulated linear RGB, on to Lab, and two such results meet in Difference.
 * The parameterised test feeds the colours from content.json down that path. Two plain tests check
 * the difference formula and the simulation separately, so a failing theme can be told from a
 * broken calculation.
 */
#include "content/ContentReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
// As in the matrix above, each row sums to one within rounding, here 0.367322 + 0.860646 -
// 0.227968 = 1. Equal channels therefore stay equal, which is what keeps a grey grey.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};

// Two colours closer than this (CIEDE2000) are hard to tell apart on a small tile at a
// glance.
constexpr double kTellApart = 25.0;

double Linear(double srgb) {
    // The matrices and Lab both expect linear light, so encoded channels are decoded first; 0.5
    // becomes about 0.214. The straight piece near black meets the power curve at the threshold.
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

Triple Seen(Color colour, const Matrix& vision) {
    const Triple linear = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    Triple seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        double sum = 0.0;
        for (std::size_t column = 0; column < 3; ++column) {
            sum += vision[row][column] * linear[column];
        }
        // Negative coefficients can push a saturated colour out of range: pure blue under
        // protanopia gives a red of -0.205 and a blue of 1.052, which become 0 and 1.
        seen[row] = std::clamp(sum, 0.0, 1.0);
    }
    return seen;
}

// CIELAB under D65 from linear sRGB.
Triple Lab(const Triple& rgb) {
    // Dividing by the white point makes x, y and z about 1 for white, so the a and b of a neutral
    // colour come out near zero.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The straight piece replaces the cube root near black; both give about 0.207 at the
    // threshold. At t = 0 it yields 16/116, which makes the lightness exactly cancel to 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Takes b before a, the order of atan2, and returns degrees from 0 up to 360: an angle of -90
// becomes 270.
double Hue(double b, double a) {
    const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
    return h < 0.0 ? h + 360.0 : h;
}

// The CIEDE2000 colour difference.
double Difference(const Triple& one, const Triple& two) {
    const double c1 = std::hypot(one[1], one[2]);
    const double c2 = std::hypot(two[1], two[2]);
    const double c7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colours: g is 0.5 when both chromas are zero and falls towards
    // 0 as the mean chroma rises past 25.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * one[1];
    const double a2 = (1.0 + g) * two[1];
    const double cp1 = std::hypot(a1, one[2]);
    const double cp2 = std::hypot(a2, two[2]);
    const double h1 = Hue(one[2], a1);
    const double h2 = Hue(two[2], a2);
    double dh = h2 - h1;
    // Goes the short way round the hue circle: hues 350 and 10 differ by -340, which becomes 20.
    dh = dh > 180.0 ? dh - 360.0 : dh < -180.0 ? dh + 360.0 : dh;
    const double dHue = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double meanL = (one[0] + two[0]) / 2.0;
    const double meanC = (cp1 + cp2) / 2.0;
    double meanH = h1 + h2;
    // The mean hue has to wrap as well: 350 and 20 average to 5, not 185. If one colour is neutral
    // its hue is 0, so the plain sum already is the hue of the other.
    if (cp1 * cp2 != 0.0) {
        meanH = std::abs(h1 - h2) <= 180.0 ? meanH / 2.0
                : meanH < 360.0            ? (meanH + 360.0) / 2.0
                                           : (meanH - 360.0) / 2.0;
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
        0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    const double turn = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double meanC7 = std::pow(meanC, 7.0);
    const double rc = 2.0 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    // Couples chroma and hue differences around hue 275, where turn peaks at 30, and fades out
    // away from the blues. Swapping the two colours flips the sign of both differences, so their
    // product and the result stay the same.
    const double rt = -std::sin(Radians(2.0 * turn)) * rc;
    const double l = (two[0] - one[0]) / sl;
    const double c = (cp2 - cp1) / sc;
    const double h = dHue / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

struct Theme {
    const char* name;
    // Whether a colour-blind player needs the stripes to tell its colours apart, as the
    // README says.
    bool needsPattern;
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

class ThemeColourVision : public ::testing::TestWithParam<Theme> {};

// Each theme's two colours as a protanope and a deuteranope see them: those the README
// names come closer than a glance tells apart, the others stay well apart.
TEST_P(ThemeColourVision, TheReadmeNamesTheThemesWhoseColoursRunTogether) {
    const ContentReader content =
        ContentReader::Load(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json");
    for (const ContentReader& theme : content.Elements("themes", 1)) {
        if (theme.String("themeName") != GetParam().name) {
            continue;
        }
        const Color one = theme.Rgba8("color1");
        const Color two = theme.Rgba8("color2");
        const double protan = Difference(Lab(Seen(one, kProtanopia)), Lab(Seen(two, kProtanopia)));
        const double deutan =
            Difference(Lab(Seen(one, kDeuteranopia)), Lab(Seen(two, kDeuteranopia)));
        // One deficiency is enough to need the stripes, hence the smaller value: differences of 20
        // and 40 demand needsPattern. Comparing the two booleans also fails a theme marked as
        // needing stripes whose colours stay apart.
        EXPECT_EQ(std::min(protan, deutan) < kTellApart, GetParam().needsPattern)
            << "protanopia " << protan << ", deuteranopia " << deutan;
        // Leaving at the first match means the failure below is reached just when no theme has the
        // name, so a renamed theme cannot pass unnoticed.
        return;
    }
    ADD_FAILURE() << "no theme named " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeColourVision,
                         ::testing::Values(Theme{"Lagoon", false}, Theme{"Meadow", false},
                                           Theme{"Sunset", false}, Theme{"Candy", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Pairs from the published CIEDE2000 test data (Sharma, Wu and Dalal 2005).
TEST(ThemeColourVisionTest, TheDifferenceIsThePublishedOne) {
    // The first two pairs lie near hue 270 and exercise the rotation term. The third has hues on
    // either side of 0 and exercises the wrap.
    EXPECT_NEAR(Difference({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(Difference({50, -1.3802, -84.2814}, {50, 0, -82.7485}), 1.0000, 1e-4);
    EXPECT_NEAR(Difference({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(Difference({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644,
                1e-4);
}

// The simulation itself: a grey stays grey, and pure red and green, the pair that both
// deficiencies confuse, come far closer together than they are.
TEST(ThemeColourVisionTest, RedAndGreenRunTogetherWhileGreyStaysGrey) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color green{0.0f, 0.6f, 0.0f, 1.0f};
    // The identity matrix leaves both colours as they are, giving the difference for normal vision
    // as the yardstick.
    const double normal = Difference(Lab(Seen(red, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}})),
                                     Lab(Seen(green, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}})));
    for (const Matrix& vision : {kProtanopia, kDeuteranopia}) {
        const Triple grey = Lab(Seen(Color{0.5f, 0.5f, 0.5f, 1.0f}, vision));
        EXPECT_NEAR(grey[1], 0.0, 1.0);
        EXPECT_NEAR(grey[2], 0.0, 1.0);
        EXPECT_LT(Difference(Lab(Seen(red, vision)), Lab(Seen(green, vision))), normal / 2.0);
    }
}
} // namespace
