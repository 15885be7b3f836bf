/*
 * Builds an SVG document as one growing string. The constructor opens the svg element, the drawing
 * calls append one element each in painting order, and Finish closes it and hands the string over.
 * Coordinates and sizes pass through Number, and caller text through Escaped, so neither can break
 * the markup.
 */
#include "report/SvgWriter.h"

#include <charconv>
#include <cmath>

namespace {
// Covers element text and attributes in double quotes, the two places it is used; a single quote
// needs no escape in either. Going character by character keeps the ampersands it adds from being
// escaped again.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char* AnchorName(SvgWriter::Anchor anchor) {
    switch (anchor) {
    case SvgWriter::Anchor::Middle:
        return "middle";
    case SvgWriter::Anchor::End:
        return "end";
    case SvgWriter::Anchor::Start:
        // Start shares the return below the switch, which also serves a value outside the enum.
        break;
    }
    return "start";
}
} // namespace

SvgWriter::SvgWriter(double width, double height) {
    out_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
           "\" font-family=\"DejaVu Sans, sans-serif\">\n";
}

std::string SvgWriter::Number(double value) {
    // A small negative such as -0.001 rounds to minus zero, which the comparison below replaces
    // with 0.0 so that "-0" is not written.
    const double rounded = std::round(value * 100.0) / 100.0;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                   std::chars_format::fixed, 2);
    // A value too long for the buffer gives an empty string.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Trims 12.50 to 12.5 and 3.00 to 3. Looking for the point each time stops the loop once it is
    // gone, so 100.00 ends as 100 and not as 1.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

void SvgWriter::Rect(double x, double y, double width, double height, std::string_view fill) {
    out_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
            "\" height=\"" + Number(height) + "\" fill=\"" + Escaped(fill) + "\"/>\n";
}

void SvgWriter::Line(Point from, Point to, std::string_view stroke, double width,
                     std::string_view dash) {
    out_ += "<line x1=\"" + Number(from.x) + "\" y1=\"" + Number(from.y) + "\" x2=\"" +
            Number(to.x) + "\" y2=\"" + Number(to.y) + "\" stroke=\"" + Escaped(stroke) +
            "\" stroke-width=\"" + Number(width) + "\"";
    if (!dash.empty()) {
        out_ += " stroke-dasharray=\"" + Escaped(dash) + "\"";
    }
    out_ += "/>\n";
}

void SvgWriter::Polyline(const std::vector<Point>& points, std::string_view stroke, double width) {
    out_ += "<polyline fill=\"none\" stroke=\"" + Escaped(stroke) + "\" stroke-width=\"" +
            Number(width) + "\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out_ += (i == 0 ? "" : " ") + Number(points[i].x) + "," + Number(points[i].y);
    }
    out_ += "\"/>\n";
}

void SvgWriter::Circle(Point centre, double radius, std::string_view fill) {
    out_ += "<circle cx=\"" + Number(centre.x) + "\" cy=\"" + Number(centre.y) + "\" r=\"" +
            Number(radius) + "\" fill=\"" + Escaped(fill) + "\"/>\n";
}

void SvgWriter::Text(Point at, std::string_view text, double size, std::string_view fill,
                     Anchor anchor, bool bold) {
    // In SVG the y of a text is its baseline, not its top edge.
    out_ += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" font-size=\"" +
            Number(size) + "\" fill=\"" + Escaped(fill) + "\" text-anchor=\"" + AnchorName(anchor) +
            "\"" + (bold ? " font-weight=\"bold\"" : "") + ">" + Escaped(text) + "</text>\n";
}

std::string SvgWriter::Finish() {
    out_ += "</svg>\n";
    // A member is not moved on return by itself; without std::move the whole document would be
    // copied.
    return std::move(out_);
}
