#pragma once

#include <string>
#include <string_view>
#include <vector>

// A small SVG document built element by element. Numbers are written with two decimals
// whatever the locale, so the same drawing gives the same bytes.
class SvgWriter {
public:
    struct Point {
        double x;
        double y;
    };
    enum class Anchor { Start, Middle, End };

    SvgWriter(double width, double height);

    void Rect(double x, double y, double width, double height, std::string_view fill);
    void Line(Point from, Point to, std::string_view stroke, double width,
              std::string_view dash = {});
    void Polyline(const std::vector<Point>& points, std::string_view stroke, double width);
    void Circle(Point centre, double radius, std::string_view fill);
    void Text(Point at, std::string_view text, double size, std::string_view fill,
              Anchor anchor = Anchor::Start, bool bold = false);
    // The finished document; the writer takes no more elements after it.
    std::string Finish();

    static std::string Number(double value);

private:
    std::string out_;
};
