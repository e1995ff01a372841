// The pixel test panel: its option spots, its keys and the drawing test it shows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/Folders.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "view/LogPanels.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/ShellFacts.h"
#include "view/SvgIcon.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"

namespace tegl {

namespace {

// Shows a panel of drawing tests: circles, line widths, star and circle patterns, icons, a polygon
// and curved shapes. Its spots are child controls: the constructor gives them their start values,
// UpdateTitle adds them to the registry, and DrawContent reads some of them on each draw to shape
// the polygon and the segmented circle. OnKey changes the view's scale or moves the panel. Painter
// coordinates are view units, so a test that needs exact device pixels divides by uiScale.
constexpr int32_t kKeyLeft = 5, kKeyUp = 6, kKeyRight = 7, kKeyDown = 8;
constexpr float kScaleStep = 0.05f;
constexpr float kPi = std::numbers::pi_v<float>;

// Only the kSpotValue spots are given a range of their own; the other kinds take the defaults.
void SetSpot(Widget_UISpot& spot, tgl::Widget* owner, int32_t kind, tvect::V2f position, float value,
             const char* helpText, float minimum = std::numeric_limits<float>::min(),
             float maximum = std::numeric_limits<float>::max())
{
    spot.owner = owner;
    spot.kind = kind;
    spot.position = position;
    spot.value = value;
    spot.minimum = minimum;
    spot.maximum = maximum;
    spot.helpText = helpText;
}

std::string Number(float value) { return tutil::FloatToText(value); }

void DrawStarTest(TVulkan& painter, tvect::V2f centre, bool antialias)
{
    // Both guards need their names: they hold until the function returns, so each pattern leaves
    // the painter as it found it.
    const SettingGuard<1> smooth(painter.antialias, antialias);
    const SettingGuard<4> width(painter.lineWidth, 0.5f);
    for (int i = 0; i < 30; ++i) {
        const float a = static_cast<float>(i) * 12.0f * kPi / 180.0f;
        // Step 0 gives (0, -1), straight up because y grows downwards, and each step turns 12
        // degrees, so 30 rays close the circle. They start 5 units out, which keeps them from
        // merging at the centre.
        const tvect::V2f d{std::sin(a), -std::cos(a)};
        painter.DrawLine2D(centre + d * 5.0f, centre + d * 25.0f);
    }
}

void DrawCircleTest(TVulkan& painter, tvect::V2f centre, bool antialias)
{
    const SettingGuard<1> smooth(painter.antialias, antialias);
    const SettingGuard<4> width(painter.lineWidth, 0.5f);
    painter.DrawCircle(true, false, centre, 25.0f);
}

}  // namespace

Widget_PixelTest::Widget_PixelTest()
{
    // Four corners of a 200 by 100 box, then a fifth point halfway up its left side.
    // DrawTestPolygon walks them backwards.
    const tvect::V2f at[5] = {{50, 500}, {250, 500}, {250, 600}, {50, 600}, {50, 550}};
    for (size_t i = 0; i < points.size(); ++i) SetSpot(points[i], this, kSpotPoint, at[i], 0.0f, "");
    SetSpot(isAntialias, this, kSpotSwitch, {50, 450}, 0.0f, "Is Antialias");
    SetSpot(isClosed, this, kSpotSwitch, {70, 450}, 1.0f, "Is Closed");
    SetSpot(cornerType, this, kSpotThreeWay, {90, 450}, 0.0f, "Corner Type\n\nRED: Sharp\nGREEN: Bevel\nBLUE: Round");
    SetSpot(capType, this, kSpotThreeWay, {110, 450}, 0.0f, "Cap Type\n\nRED: Butt\nGREEN: Projected\nBLUE: Round");
    SetSpot(thickness, this, kSpotValue, {130, 450}, 20.0f, "Thickness", 0.1f, 100.0f);
    SetSpot(strokeOffset, this, kSpotValue, {150, 450}, 0.0f, "Stroke Offset", -0.5f, 0.5f);
    SetSpot(drawFill, this, kSpotSwitch, {190, 450}, 1.0f, "Draw Fill");
    SetSpot(drawStroke, this, kSpotSwitch, {170, 450}, 1.0f, "Draw Stroke");
    SetSpot(radius, this, kSpotValue, {220, 450}, 30.0f, "Radius", 1.0f, 100.0f);
    SetSpot(segmentNumber, this, kSpotValue, {240, 450}, 1.0f, "Segment Number", 1.0f, 60.0f);
    rect = {5.0f, 30.0f, 605.0f, 730.0f};
}

// Finds how many chords a circle of radius r needs so that each strays from the arc by about 1 / n
// at most; n is therefore a fineness, not a count. With r = 30 and n = 1 the ratio is 29 / 30, the
// chord angle about 0.518, and 2 pi / 0.518 + 0.5 is about 12.6, so 12 segments.
int Widget_PixelTest::SegmentCount(float r, float n)
{
    // A spot's value set from outside is not clamped: a radius below the sagitta would
    // take the arc cosine outside its domain, so the ratio is held to it.
    if (!(r > 0.0f) || !(n > 0.0f)) return 1;
    const float ratio = std::clamp((r - 1.0f / n) / r, -1.0f, 1.0f);
    const float chord = 2.0f * std::acos(ratio);
    // When 1 / n is too small to change r, the ratio is 1 and the angle 0, which would divide by
    // zero below. The negated test catches NaN as well.
    if (!(chord > 0.0f)) return 1;
    // Adding 0.5 before the cast rounds to the nearest count, and the cap keeps the value within
    // int.
    return static_cast<int>(std::min(2.0f * kPi / chord + 0.5f, 100000.0f));
}

void Widget_PixelTest::UpdateTitle()
{
    TVView* view = View();
    if (!view) return;
    title = "Pixel Test:  UI Scale: " + Number(view->uiScale) + " (multiplier: " + Number(view->scaleFactor) + ")";
    // Also registers the spots, so a panel without a view has none in the registry.
    for (Widget_UISpot* spot :
         {&isAntialias, &points[0], &points[1], &points[2], &points[3], &points[4], &isClosed, &cornerType, &capType,
          &thickness, &strokeOffset, &drawStroke, &drawFill, &radius, &segmentNumber})
        registry->Add(*spot);
}

bool Widget_PixelTest::OnKey(const tgl::KeyEvent& key, int32_t)
{
    TVView* view = View();
    if (!view) return true;
    // The panel's first id counts as its title bar; the arrows mean something else there than over
    // the rest.
    const bool onTitleBar = IsHovered() && registry->hoverId == firstId;
    if (onTitleBar) {
        if (key.specialKey == kKeyLeft) view->scaleFactor -= kScaleStep;
        if (key.specialKey == kKeyRight) view->scaleFactor += kScaleStep;
        // Runs after scaleFactor is written, so the view can take up the new value. Any key over
        // the title bar ends here, so up and down do not move the panel.
        view->OnScaleChanged();
        return true;
    }
    float dx = 0.0f, dy = 0.0f;
    switch (key.specialKey) {
    case kKeyLeft: dx = -1.0f; break;
    case kKeyRight: dx = 1.0f; break;
    case kKeyUp: dy = -1.0f; break;
    case kKeyDown: dy = 1.0f; break;
    default: return true;
    }
    // Opposite edges shift by the same amount, so the size stays; one press moves the panel by one
    // view unit.
    rect = {rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy};
    return true;
}

void Widget_PixelTest::DrawContent(const OverlayRect& content)
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    // Three colours of 16 bytes make the 48. The tests below write colours, width and antialiasing
    // straight into the painter and rely on these guards to undo it.
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const StateGuardOf<4> width(painter.lineWidth);
    const StateGuardOf<1> antialias(painter.antialias);
    const tvect::V2f origin{content[0], content[1]};
    DrawCircleRow(*view, origin);
    DrawLineRamp(*view, origin);
    // Patterns, icons and shapes take no origin: they sit at fixed places in the view and do not
    // follow the panel when it moves.
    DrawPatterns(*view);
    // DrawLineRamp ends with antialiasing on, so the switch has to be applied after it; the
    // remaining tests run with its value.
    painter.antialias = isAntialias.IsOn();
    DrawIcons(*view);
    DrawTestPolygon(*view);
    DrawShapes(*view);
}

void Widget_PixelTest::DrawCircleRow(TVView& view, tvect::V2f origin)
{
    TVulkan& painter = view.Device();
    const float s = view.uiScale, o = view.pixelGrid.bias;
    const float x = origin.x, y = origin.y;
    painter.strokeColor = {0.0f, 0.0f, 0.0f, 1.0f};
    painter.lineWidth = 1.0f;
    // With the default bias 6.5 rounds to 7, so the radius is 7.5 device pixels at any scale.
    const float r = (std::round(6.5f + o) + 0.5f) / s;
    const tvect::V2f a{x + 20.0f, y + 20.0f}, b{x + 50.0f, y + 20.0f};
    painter.DrawCircle(true, false, a, r);
    {
        const SettingGuard<1> smooth(painter.antialias, true);
        painter.lineWidth = 1.5f;
        painter.DrawCircle(true, false, b, r);
        painter.lineWidth = 0.8f;
        painter.DrawCircle(true, false, {x + 80.0f, y + 20.0f}, r);
    }
    DrawText(painter, "r:" + Number(r * s), {a.x - 10.0f, a.y + 20.0f});
    DrawText(painter, "x:" + Number(x * s), {a.x - 10.0f, a.y + 30.0f});
    DrawText(painter, "y:" + Number(y * s), {a.x - 10.0f, a.y + 40.0f});

    // The same circle around a pixel corner, its box snapped to pixel centres.
    painter.strokeColor = {1.0f, 0.0f, 0.0f, 1.0f};
    const auto snap = [&](float v) { return (std::round(v * s + o) + 0.5f) / s; };
    // These edges only feed the labels; the circle itself uses c. At scale 1 with b.x = 50 and the
    // default bias, left is 43.5 and right 58.5, so cx is 51 while c.x is 50.
    const float left = snap(b.x - r), top = snap(b.y - r), right = snap(b.x + r), bottom = snap(b.y + r);
    const tvect::V2f c{std::round(b.x * s + o) / s, std::round(b.y * s + o) / s};
    painter.DrawCircle(true, false, c, r);
    const std::string labels[7] = {"r:" + Number(r * s),
                                   "x:" + Number(left * s),
                                   "y:" + Number(top * s),
                                   "cx:" + Number((left + right) / 2.0f * s),
                                   "cy:" + Number((top + bottom) / 2.0f * s),
                                   "cox:" + Number(b.x * s),
                                   "coy:" + Number(b.y * s)};
    for (int k = 0; k < 7; ++k) DrawText(painter, labels[k], {b.x - 10.0f, b.y + 20.0f + 10.0f * float(k)});
    painter.textColor = {1.0f, 0.0f, 0.0f, 0.9f};
    // The last label again, one row lower, in two translucent copies 0.2 * s apart on each axis,
    // which makes the strokes look heavier.
    DrawText(painter, labels[6], {b.x - 10.0f - 0.1f * s, b.y + 90.0f - 0.1f * s});
    DrawText(painter, labels[6], {b.x - 10.0f + 0.1f * s, b.y + 90.0f + 0.1f * s});
}

void Widget_PixelTest::DrawLineRamp(TVView& view, tvect::V2f origin)
{
    TVulkan& painter = view.Device();
    const float s = view.uiScale;
    painter.strokeColor = {0.0f, 0.0f, 0.0f, 1.0f};
    float x = origin.x + 140.0f;
    const float y = origin.y;
    for (const bool smooth : {false, true}) {
        painter.antialias = smooth;
        // The first group takes 15 steps of 10, so with this gap the antialiased group starts 305
        // units right of the origin.
        if (smooth) x += 15.0f;
        for (int i = 1; i <= 15; ++i) {
            // Dividing by the scale makes the widths run from 0.25 to 3.75 device pixels whatever
            // the scale.
            painter.lineWidth = float(i) * 0.25f / s;
            painter.DrawLine2D({x, y + 10.0f}, {x, y + 30.0f});
            painter.DrawLine2D({x, y + 34.0f}, {x + 4.0f, y + 54.0f});
            x += 10.0f;
        }
    }
}

void Widget_PixelTest::DrawPatterns(TVView& view)
{
    TVulkan& painter = view.Device();
    const float s = view.uiScale;
    painter.strokeColor = {1.0f, 0.0f, 0.0f, 1.0f};
    painter.lineWidth = 0.5f;
    struct Pattern {
        const char* label;
        bool star;
        tvect::V2f centre;  // device pixels
        bool antialias;
    };
    static constexpr Pattern kPatterns[8] = {
        {"No antialias / on pixel", true, {100.0f, 300.0f}, false},
        {"No antialias / on half pixel", true, {250.5f, 300.5f}, false},
        {"No antialias / on pixel", false, {400.0f, 300.0f}, false},
        {"No antialias / on half pixel", false, {550.5f, 300.5f}, false},
        {"Antialias / on pixel", true, {100.0f, 400.0f}, true},
        {"Antialias / on half pixel", true, {250.5f, 400.5f}, true},
        {"Antialias / on pixel", false, {400.0f, 400.0f}, true},
        {"Antialias / on half pixel", false, {550.5f, 400.5f}, true},
    };
    for (const Pattern& pattern : kPatterns) {
        // Puts the centre exactly on the listed device pixel: at scale 1.5, 250.5 becomes 167 view
        // units. The patterns' radii are not divided, so they grow with the scale.
        const tvect::V2f centre = pattern.centre / s;
        if (pattern.star)
            DrawStarTest(painter, centre, pattern.antialias);
        else
            DrawCircleTest(painter, centre, pattern.antialias);
        DrawText(painter, pattern.label, {centre.x - 25.0f, centre.y + 33.0f});
    }
}

void Widget_PixelTest::DrawIcons(TVView& view)
{
    const std::string& folder = InstalledShellFacts().pixelTestFolder;
    if (folder.empty()) return;
    const float s = view.uiScale;
    float px = 10.0f, py = 200.0f;
    for (const std::string& name : tutil::ListFolder(folder, "*.svg", true, true, false)) {
        SvgIcon::Load(view.Device(), tutil::JoinPath(folder, name), {px / s, py / s}, 1.0f, 1.0f);
        px += 30.0f;
        // With a width of 800 the first row holds 24 icons, at 10 to 700, since 730 passes the
        // limit of 720. Later rows start at 100 instead of 10.
        if (px > view.width - 80.0f) {
            px = 100.0f;
            py += 30.0f;
        }
    }
}

void Widget_PixelTest::DrawTestPolygon(TVView& view)
{
    TVulkan& painter = view.Device();
    painter.fillColor = {1.0f, 0.0f, 0.0f, 0.75f};
    painter.strokeColor = {0.0f, 0.0f, 1.0f, 0.5f};
    std::vector<tvect::V2f> polygon;
    for (auto spot = points.rbegin(); spot != points.rend(); ++spot) polygon.push_back(spot->CurrentPosition());
    // Has to be armed before strokeAlign is written. It does not cover lineWidth, which
    // DrawContent's guard restores.
    const StrokeStyleGuard style = PushStrokeStyle(painter);
    painter.strokeAlign = strokeOffset.CurrentValue();
    painter.lineWidth = thickness.CurrentValue();
    // The spots can form a concave outline, where a fan from one fixed point could spill outside
    // it; -1 names no point.
    painter.DrawPolyline(polygon, isClosed.IsOn(), drawStroke.IsOn(), drawFill.IsOn(), -1);
}

void Widget_PixelTest::DrawShapes(TVView& view)
{
    TVulkan& painter = view.Device();
    const float s = view.uiScale;
    // Takes device pixels and returns view units, so the shapes keep their place and size on
    // screen at any scale; the line widths are not converted and do grow.
    const auto P = [s](float x, float y) { return tvect::V2f{x / s, y / s}; };
    painter.lineWidth = 1.0f;
    painter.fillColor = {1.0f, 1.0f, 0.0f, 1.0f};
    painter.lineWidth = 6.0f;
    painter.strokeColor = {0.0f, 0.0f, 1.0f, 0.5f};
    DrawRoundedRect(painter, true, true, P(20, 460), P(50, 50), 7.0f / s, true, true, true, true);
    DrawArc(painter, true, true, P(180, 490), 17.0f / s, 0.0f, kPi);
    const float r = radius.CurrentValue();
    // Uses the radius in device pixels, before the division by s, so the allowed deviation is in
    // device pixels too.
    const int n = SegmentCount(r, segmentNumber.CurrentValue());
    painter.lineWidth = 1.0f;
    DrawCircleSegments(painter, true, true, P(380, 490), r / s, n, 0.0f);
    // Shares the circle's centre and width but has half its height.
    painter.DrawEllipse(true, false, P(380, 490), r / s, r / (2.0f * s));
    // The circle was drawn one unit wide, so the width goes back to 6; the square that follows
    // then differs from the first only in position, and any other difference comes from state left
    // by the draws between.
    painter.lineWidth = 6.0f;
    painter.strokeColor = {0.0f, 0.0f, 1.0f, 0.5f};
    DrawRoundedRect(painter, true, true, P(100, 460), P(50, 50), 7.0f / s, true, true, true, true);
    painter.textColor = {0.0f, 0.0f, 0.0f, 0.5f};
    DrawText(painter, "SegNum: " + tutil::IntToText(n), P(380, 490));
}

}  // namespace tegl
