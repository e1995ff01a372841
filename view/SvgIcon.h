// SvgIcon: the overlay's icons, read from the SVG files of the assets folder and drawn at
// once with the device's 2D painter. A subset of SVG: groups, lines, circles, ellipses,
// rectangles, polylines, polygons and paths (without arcs), styled by presentation
// attributes and by the class rules of the root's "style" element. Nothing is kept
// between calls: every draw reads and parses its file again.
//
// An icon file is outside data. It is read whole into a buffer of bounded size and parsed
// from there with its length; documents nested deeper than kMaxDepth are refused, numbers
// are clamped to +-kMaxNumber, and the points an icon may draw are bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Vector.h"

namespace tegl {
class TVulkan;
}

namespace SvgIcon {

inline constexpr size_t kMaxFileBytes = 1 << 20;
inline constexpr int kMaxDepth = 32;                  // elements inside each other, the root being 1
inline constexpr float kMaxNumber = 1.0e6f;           // icon units; larger magnitudes are clamped
inline constexpr size_t kMaxOutlinePoints = 1 << 16;  // of one path, polyline or polygon
inline constexpr size_t kMaxIconPoints = 1 << 20;     // of all shapes of one icon together

// The resolved style of one element.
struct Style {
    bool hasFill = true;
    bool hasStroke = false;
    tvect::V3f fillRgb;
    tvect::V3f strokeRgb;
    float fillOpacity = 1;
    float strokeOpacity = 1;
    float strokeWidth = 1;  // icon units
    float miterLimit = 2;
    int32_t lineCap = 0;  // 0 butt, 1 square, 2 round
    std::vector<float> dashArray;
    int32_t lineJoin = 0;  // 0 miter, 1 bevel, 2 round
};

// Class name to style; looking a name up that is not there inserts a default style.
using ClassTable = std::map<std::string, Style>;

enum class Status {
    Drawn,
    NotOpened,    // the file is missing or cannot be read
    TooLarge,     // the file is larger than kMaxFileBytes
    Malformed,    // not well-formed XML (an unclosed tag, for one)
    NoRoot,       // no root element
    TooDeep,      // elements nested deeper than kMaxDepth
    TooComplex,   // drawing stopped once the icon's shapes reached kMaxIconPoints
    InvalidScale  // the scale is not a positive number
};
const char* StatusText(Status status);

// Reads the icon file and draws it: the icon's point (0, 0) on `origin`, one icon unit as
// `scale` overlay units, every opacity times `alpha`. True when it was read and drawn;
// nothing is drawn and no state changes otherwise.
bool Load(tegl::TVulkan& device, const std::string& path, tvect::V2f origin, float scale, float alpha);
// The same, naming what was wrong.
Status LoadFile(tegl::TVulkan& device, const std::string& path, tvect::V2f origin, float scale, float alpha);
// Draws the document in the buffer. The device's 2D state is as before afterwards, also
// when a draw throws.
Status Draw(tegl::TVulkan& device, std::string_view document, tvect::V2f origin, float scale, float alpha);

// One presentation property ("fill", "stroke", "stroke-width", "stroke-miterlimit",
// "stroke-linejoin", "stroke-linecap", "opacity", "fill-opacity", "stroke-opacity",
// "stroke-dasharray"); other names, and an empty name or value, change nothing. Colours
// are read as "#" and six hexadecimal digits, "none" turning the fill or stroke off.
void ApplyProperty(Style& style, const std::string& name, const std::string& value);
// The class rules of a style element's text, one rule a line, written without spaces:
// ".name{property:value;property:value}".
ClassTable ReadClassTable(const std::string& text);

std::string RemoveChars(const std::string& text, std::string_view characters);
std::string RemoveTabsAndBreaks(const std::string& text);  // tab, line feed, carriage return
// A number of an attribute, read leniently (tutil::ToFloat) and clamped to +-kMaxNumber;
// what cannot be read, or is not a number, gives 0.
float ReadNumber(const std::string& text);

struct Outline {
    std::vector<tvect::V2f> points;
    bool closed = false;
};
// The points of a path's data as one polyline: M, L, H, V, C, S, Q, T and Z with their
// relative forms; cubic curves flattened with the flatness threshold. Q and T are drawn
// straight. A command with fewer numbers than it needs is left out. At most
// kMaxOutlinePoints points.
Outline PathOutline(const std::string& data, float flatness);
// The "x,y" pairs, separated by spaces, of a polyline's or polygon's "points"; an item
// without both numbers is left out. At most kMaxOutlinePoints points.
std::vector<tvect::V2f> ReadPoints(const std::string& text);

}  // namespace SvgIcon
