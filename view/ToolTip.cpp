// The tool tip's registration, placement and drawing.
#include "view/ToolTip.h"

#include "foundation/Rectangle.h"
#include "foundation/StringSplit.h"
#include "view/MeasureLines.h"
#include "view/StateGuard.h"
#include "view/TVView.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// The fade track is the tip's whole state: Show restarts it at the registry's frame time, Hide
// clears its flags, and registration and drawing follow them. While the track runs, the widget
// asks for the overlay pass; drawing then advances the track and uses its value as the opacity of
// box and text. The text block is measured at the origin first, so that its placement is a plain
// shift that can be computed without the painter.
constexpr tvect::V2f kMargin{6.0f, 3.0f};
constexpr int32_t kFanFromFirst = 0;

}  // namespace

Widget_UIToolTip::Widget_UIToolTip()
{
    fade.keys = {{0.0f, 0.0f}, {0.7f, 0.0f}, {0.9f, 1.0f}};
    fade.playMode = kPlayHold;
}

void Widget_UIToolTip::Register()
{
    if (fade.running) passFlags |= PassFlag(kPassOverlay);
}

void Widget_UIToolTip::SetText(const std::string& text) { lines = tutil::Split(text, "\n", true); }

void Widget_UIToolTip::Show(const std::string& text)
{
    if (!registry) return;
    SetText(text);
    fade.started = true;
    fade.running = true;
    fade.finished = false;
    fade.restart = false;
    fade.startTime = registry->frameTime;
    fade.time = 0.0f;
    fade.loops = 0;
    ++registry->animationRequests;
}

void Widget_UIToolTip::Hide()
{
    if (!registry) return;
    fade.started = false;
    fade.running = false;
}

tvect::V2f PlaceToolTip(const OverlayRect& box, tvect::V2f pointer, tvect::V2f viewSize, float offsetY)
{
    float x = pointer.x - box[0];
    float y = pointer.y - box[1] + offsetY;
    // y is a shift, so the box's lower edge is y + box[3]. With a box from -3 to 17, the pointer
    // at 590, an offset of 20 and a view 600 high, y is 613 and the edge 630; taking off 20 + 20
    // gives 573, which puts the edge at 590, the pointer.
    if (y + box[3] > viewSize.y) y -= (box[3] - box[1]) + offsetY;
    if (x + box[2] > viewSize.x) x -= x + box[2] - viewSize.x;
    return {x, y};
}

void Widget_UIToolTip::Draw()
{
    auto* view = static_cast<TVView*>(registry->ownerView);
    if (!view) return;
    // Clearing running also stops Register from asking for the overlay pass at the next
    // registration.
    if (view->pointerInside != 1) {
        fade.started = false;
        fade.running = false;
    }
    registry->AdvanceAnimation(fade, true, false, false);
    const float opacity = fade.Value();
    // The track has been advanced before this return, so the delay runs on while nothing is
    // measured or drawn.
    if (opacity == 0.0f) return;

    TVulkan& painter = view->Device();
    const StateGuardOf<4> width(painter.lineWidth);
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> text(painter.textColor);
    const OverlayRect box = MeasureLines(painter, lines, {0.0f, 0.0f}, kMargin, 0.0f);
    const float scale = view->uiScale;
    // The mouse position is in device pixels, the view's logical size already in overlay units: at
    // a scale of 2 a pointer at 300 is placed as 150.
    const tvect::V2f at =
        PlaceToolTip(box, {view->mouse.currentPosition[0] / scale, view->mouse.currentPosition[1] / scale},
                     {view->logicalWidth, view->logicalHeight}, offsetY);
    const float x = at.x, y = at.y;

    painter.lineWidth = 1.0f;
    painter.fillColor = {1.0f, 1.0f, 1.0f, 0.7f * opacity};
    painter.DrawPolyline(tgeom::BuildRectangle({box[0] + x, box[1] + y}, {box[2] - box[0], box[3] - box[1]}), true,
                         false, true, kFanFromFirst);
    painter.textColor = {0.3f, 0.3f, 0.3f, opacity};
    const float step = FaceTextSize(painter, painter.textFace);
    for (size_t i = 0; i < lines.size(); ++i)
        painter.DrawGlyphRun(lines[i], {x, y + static_cast<float>(i) * step}, painter.textFace);
}

}  // namespace tegl
