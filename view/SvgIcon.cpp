// Reading an icon document with tinyxml2 and drawing its elements with the painter.
#include "view/SvgIcon.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "foundation/ChordSteps.h"
#include "foundation/FileBytes.h"
#include "view/StateGuard.h"
#include "vulkan/MainDevice.h"

namespace SvgIcon {

namespace {

using tinyxml2::XMLElement;

// The painter's tolerance on screen, tightened for icon curves.
constexpr float kIconToleranceDivisor = 10;
// DrawEllipse flattens at this tolerance whatever the painter's.
constexpr float kEllipseTolerance = 0.5f;
// Angle in radians handed to ArcPieces for an ellipse, which is flattened as one full sweep rather
// than by quarters.
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

// Attributes that style an element, applied in this order whatever their order in the
// file, so that "fill-opacity" and "stroke-opacity" override "opacity".
constexpr const char* kPresentationAttributes[] = {
    "fill",           "stroke",  "stroke-width", "stroke-miterlimit", "stroke-linejoin",
    "stroke-linecap", "opacity", "fill-opacity", "stroke-opacity",    "stroke-dasharray"};

// tinyxml2 gives null for an absent attribute, and a std::string must not be built from null. An
// absent attribute and an empty one therefore look the same to callers, which ApplyProperty relies
// on to leave a style alone.
std::string Attribute(const XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

float Number(const XMLElement& element, const char* name) { return ReadNumber(Attribute(element, name)); }

// The deepest nesting of elements below and including `root`, walked without recursion;
// it stops counting once past the limit.
int Depth(const XMLElement& root)
{
    int deepest = 1;
    std::vector<std::pair<const XMLElement*, int>> open{{&root, 1}};
    while (!open.empty()) {
        // The pair is copied, not referenced, because pop_back destroys the stack entry before its
        // values are used.
        const auto [element, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        // Stopping here returns kMaxDepth + 1, that is 33, which is enough for the caller's
        // comparison and spares walking the rest of a refused document.
        if (deepest > kMaxDepth) break;
        for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            open.push_back({child, depth + 1});
    }
    return deepest;
}

// Walks the element tree of one icon and paints it. One instance serves the whole icon, so nested
// groups draw on the same point budget. It holds references to the device and the class table, and
// both must outlive it.
class IconDrawing {
public:
    IconDrawing(tegl::TVulkan& device, const ClassTable& classes, float scale, float alpha)
        : device_(device), classes_(classes), scale_(scale), alpha_(alpha)
    {
    }

    // Every child of the parent in document order, groups recursively; false once the
    // icon's point budget is spent.
    bool DrawChildren(const XMLElement& parent, const Style& inherited)
    {
        // Each nesting level arms its own guards, so leaving a group, also early or by an
        // exception, puts back the state its parent had. The text colour is not changed here; it
        // is saved because this guard takes exactly 48 bytes, three colours of 16.
        tegl::StateGuard48 colours(device_.fillColor, device_.strokeColor, device_.textColor);
        tegl::StateGuard4 width(device_.lineWidth);
        tegl::StateGuard8x2 corners(device_.strokeAlign, device_.miterLimit, device_.capRule);
        tegl::StateGuard4 dashes(device_.linePattern);
        for (const XMLElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
            // Draw has already read the class rules from the root, and a style element has nothing
            // to paint.
            if (std::strcmp(child->Name(), "style") == 0) continue;
            const Style style = StyleOf(*child, inherited);
            SetDrawingState(style);
            // A spent budget ends the walk at once, and the false passes up through all enclosing
            // groups.
            if (!DrawElement(*child, style)) return false;
        }
        return true;
    }

private:
    // A class replaces what the element inherits from its group.
    Style StyleOf(const XMLElement& element, const Style& inherited) const
    {
        // A copy, so that what this element sets does not leak to its siblings, which start from
        // the same inherited style.
        Style style = inherited;
        if (const char* name = element.Attribute("class")) {
            // The whole attribute value is looked up as one name. An unknown class gives a default
            // Style, filled and without stroke, so the group's style is dropped in that case too.
            const auto found = classes_.find(name);
            style = found != classes_.end() ? found->second : Style{};
        }
        for (const char* attribute : kPresentationAttributes)
            ApplyProperty(style, attribute, Attribute(element, attribute));
        return style;
    }

    void SetDrawingState(const Style& style)
    {
        // The width is scaled here by hand: a stroke of 2 icon units at scale 1.5 sets a line
        // width of 3.
        device_.lineWidth = style.strokeWidth * scale_;
        device_.fillColor = {style.fillRgb.x, style.fillRgb.y, style.fillRgb.z, style.fillOpacity * alpha_};
        device_.strokeColor = {style.strokeRgb.x, style.strokeRgb.y, style.strokeRgb.z, style.strokeOpacity * alpha_};
        static constexpr float kBevel = 0, kRound = -1;
        // The painter takes the corner rule through its miter limit: join 0 passes the style's own
        // limit, join 1 gives 0 for bevel, and join 2 gives -1 for round.
        device_.miterLimit = style.lineJoin == 0 ? style.miterLimit : style.lineJoin == 1 ? kBevel : kRound;
        // The style's caps are butt, square, round; the painter's butt, round, square.
        static constexpr int32_t kCapRules[3] = {0, 2, 1};
        // Style cap 1 (square) becomes 2 and cap 2 (round) becomes 1. The range test keeps the
        // index inside the table; other values fall back to butt.
        device_.capRule = style.lineCap >= 0 && style.lineCap < 3 ? kCapRules[style.lineCap] : 0;
        device_.linePattern = style.dashArray.empty() ? 0 : 1;
    }

    // Takes the points from the icon's budget; false when they do not fit.
    bool Spend(size_t points)
    {
        // Comparing before subtracting keeps the unsigned budget from wrapping round. A request
        // equal to what is left still fits. On failure the rest is forfeited, so no later shape
        // with points can slip in.
        if (points > budget_) {
            budget_ = 0;
            return false;
        }
        budget_ -= points;
        return true;
    }

    // Paints one element, or descends into a group. Every shape pays for its points before it is
    // painted, and false means only that the budget ran out; an unknown element returns true.
    bool DrawElement(const XMLElement& element, const Style& style)
    {
        const std::string_view name = element.Name();
        if (name == "g") return DrawChildren(element, style);
        if (name == "line") {
            if (!Spend(2)) return false;
            device_.DrawPolyline(
                {{Number(element, "x1"), Number(element, "y1")}, {Number(element, "x2"), Number(element, "y2")}}, false,
                true, false, 0);
        } else if (name == "circle") {
            const float radius = Number(element, "r");
            if (!Spend(size_t(tegl::CircleSegments(radius, device_.curveTolerance)))) return false;
            device_.DrawCircle(style.hasStroke, style.hasFill, {Number(element, "cx"), Number(element, "cy")}, radius);
        } else if (name == "ellipse") {
            const float rx = Number(element, "rx"), ry = Number(element, "ry");
            // The radius needing more pieces decides the cost, so a long thin ellipse is charged
            // for its long axis.
            const float pieces = std::max(tgeom::ArcPieces(kFullTurn, rx, kEllipseTolerance),
                                          tgeom::ArcPieces(kFullTurn, ry, kEllipseTolerance));
            if (!Spend(size_t(tgeom::RoundSteps(pieces)))) return false;
            device_.DrawEllipse(style.hasStroke, style.hasFill, {Number(element, "cx"), Number(element, "cy")}, rx, ry);
        } else if (name == "rect") {
            if (!Spend(4)) return false;
            const float x = Number(element, "x"), y = Number(element, "y");
            // The painter wants two opposite corners, not a size: x 2, y 3, width 10, height 4
            // become 2, 3, 12, 7.
            const float corners[4] = {x, y, x + Number(element, "width"), y + Number(element, "height")};
            device_.DrawRect(style.hasStroke, style.hasFill, corners);
        } else if (name == "polyline" || name == "polygon") {
            const std::vector<tvect::V2f> points = ReadPoints(Attribute(element, "points"));
            if (!Spend(points.size())) return false;
            device_.DrawPolyline(points, name == "polygon", style.hasStroke, style.hasFill, -1);
        } else if (name == "path") {
            const Outline outline = PathOutline(Attribute(element, "d"), 8 * device_.curveTolerance);
            if (!Spend(outline.points.size())) return false;
            // A path with fewer than two points has no segment to draw; it is passed over without
            // failing the icon.
            if (outline.points.size() >= 2)
                device_.DrawPolyline(outline.points, outline.closed, style.hasStroke, style.hasFill, -1);
        }
        // Other elements draw nothing, and their children are not visited.
        return true;
    }

    tegl::TVulkan& device_;
    const ClassTable& classes_;
    float scale_, alpha_;
    size_t budget_ = kMaxIconPoints;
};

}  // namespace

const char* StatusText(Status status)
{
    switch (status) {
    case Status::Drawn: return "drawn";
    case Status::NotOpened: return "the file cannot be read";
    case Status::TooLarge: return "the file is larger than an icon may be";
    case Status::Malformed: return "the file is not well-formed XML";
    case Status::NoRoot: return "the document has no root element";
    case Status::TooDeep: return "the elements are nested too deeply";
    case Status::TooComplex: return "the icon has more points than an icon may draw";
    case Status::InvalidScale: return "the scale is not a positive number";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new Status lacks its text.
    return "unknown";
}

bool Load(tegl::TVulkan& device, const std::string& path, tvect::V2f origin, float scale, float alpha)
{
    return LoadFile(device, path, origin, scale, alpha) == Status::Drawn;
}

Status LoadFile(tegl::TVulkan& device, const std::string& path, tvect::V2f origin, float scale, float alpha)
{
    std::string bytes;
    switch (tutil::ReadFileBytes(path, kMaxFileBytes, bytes)) {
    // Only a complete read goes on to Draw; the other results return from the switch.
    case tutil::FileBytesResult::Read: break;
    case tutil::FileBytesResult::TooLarge: return Status::TooLarge;
    case tutil::FileBytesResult::NotOpened: return Status::NotOpened;
    }
    return Draw(device, bytes, origin, scale, alpha);
}

Status Draw(tegl::TVulkan& device, std::string_view document, tvect::V2f origin, float scale, float alpha)
{
    // Written as a negated comparison so that NaN is refused too; infinity needs its own test. The
    // scale is a divisor further down.
    if (!(scale > 0) || !std::isfinite(scale)) return Status::InvalidScale;
    // Whitespace is preserved because ReadClassTable finds its rules by line, and collapsing would
    // turn the line feeds into spaces.
    tinyxml2::XMLDocument xml(true, tinyxml2::PRESERVE_WHITESPACE);
    if (xml.Parse(document.data(), document.size()) != tinyxml2::XML_SUCCESS) return Status::Malformed;
    const XMLElement* root = xml.RootElement();
    if (!root) return Status::NoRoot;
    // Must come before drawing, since DrawChildren calls itself once per nested group.
    if (Depth(*root) > kMaxDepth) return Status::TooDeep;

    tegl::StateGuard4 tolerance(device.curveTolerance);
    // Curves are flattened in icon units and enlarged afterwards, so the tolerance shrinks with
    // the scale: 0.5 at scale 2 becomes 0.5 / 2 / 10 = 0.025. The guard above has to be armed
    // first to save the caller's value.
    device.curveTolerance = device.curveTolerance / scale / kIconToleranceDivisor;
    ClassTable classes;
    if (const XMLElement* style = root->FirstChildElement("style"); style && style->GetText())
        classes = ReadClassTable(style->GetText());

    // The icon's units replace, not combine with, any transform set before.
    tvect::Transformf placement;
    placement.t = {origin.x, origin.y, 0};
    placement.SetScale({scale, scale, scale});
    tegl::StateGuard48 transform(device.transform2D);
    device.transform2D = placement;

    IconDrawing drawing(device, classes, scale, alpha);
    // On TooComplex the shapes painted before the budget ran out stay painted; the guards restore
    // the state either way.
    return drawing.DrawChildren(*root, Style{}) ? Status::Drawn : Status::TooComplex;
}

}  // namespace SvgIcon
