// The panel's registration, drag modes, drawing and its clip rectangles.
#include "view/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "view/OverlayDrawing.h"
#include "view/PainterScope.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/OverlayBlock.h"

namespace tegl {

namespace {

// Draws a panel and turns mouse input into moving, resizing and folding it. Registration reserves
// three consecutive ids, and the picking pass paints the title bar, frame and content in their
// colours, so the registry's hover id later tells which part lies under the cursor. PickDragMode
// turns that id and the cursor's place into a drag mode, which OnDrag keeps from the drag's begin
// to its end. Meanwhile the stored rectangle stays as it was: drawing uses a moved copy, and the
// end of the drag stores that copy.
constexpr float kEdgeThreshold = 6.0f;
constexpr float kCornerRadius = 8.0f;
constexpr float kFrameBandWidth = 5.0f;
constexpr float kReachableTitle = 20.0f;  // of the title bar that stays inside the view
constexpr int32_t kSmallFont = 3;
constexpr int32_t kActionDrag = 2;
constexpr int32_t kPhaseBegin = 0, kPhaseEnd = 2;
constexpr tvect::V4<float> kHighlight{0.2f, 0.5f, 1.0f, 1.0f};

// The registry is tested first because the callers go on to read registry->hoverId without a test
// of their own.
bool Accepts(const Widget_UIPanel& panel) { return panel.registry && (panel.interactive || panel.registry->hitExact); }

void RoundedRect(TVulkan& device, bool stroke, bool fill, const OverlayRect& r, bool tl, bool tr, bool br, bool bl)
{
    DrawRoundedRect(device, stroke, fill, {r[0], r[1]}, {r[2] - r[0], r[3] - r[1]}, kCornerRadius, tl, tr, br, bl);
}

tvect::V4<float> Picking(uint32_t id)
{
    const std::array<float, 4> c = PickingColour(id);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

TVView* Widget_UIPanel::View() const { return registry ? static_cast<TVView*>(registry->ownerView) : nullptr; }

void Widget_UIPanel::Register()
{
    const TVView* view = View();
    if (view && view->frameDisplayMode && !view->frameDisplayMode->showOverlays) return;
    passFlags |= PassFlag(kPassOverlay);
    // A collapsed panel takes three ids too, although it paints just its title bar for picking, so
    // firstId + 1 and firstId + 2 keep their meaning.
    idCount = 3;
    if (!collapsed) UpdateTitle();
}

// The mode is a set of bits. With drawnRect {200, 200, 600, 600} and the cursor on the frame at
// (203, 202) in overlay units, the distances 3 and 2 are both under 6, which gives kPanelLeft |
// kPanelTop. An axis whose edges are both too far away adds no bit, and 0 means nothing is
// dragged.
uint16_t Widget_UIPanel::PickDragMode(const Widget_UIPanel& panel)
{
    if (!Accepts(panel)) return 0;
    const uint32_t id = panel.registry->hoverId;
    if (id == panel.firstId) return kPanelMove;
    if (id != panel.firstId + 1) return 0;
    const TVView* view = panel.View();
    if (!view) return 0;
    const float x = view->mouse.currentPosition[0] / view->uiScale;
    const float y = view->mouse.currentPosition[1] / view->uiScale;
    // Measured against the rectangle last drawn, not the stored one: the two differ during a drag,
    // and the hover id belongs to what was drawn.
    const OverlayRect& r = panel.drawnRect;
    const float dl = std::fabs(x - r[0]), dr = std::fabs(x - r[2]);
    const float dt = std::fabs(y - r[1]), db = std::fabs(y - r[3]);
    uint16_t mode = 0;
    if (std::min(dl, dr) < kEdgeThreshold) mode |= dr > dl ? kPanelLeft : kPanelRight;
    if (std::min(dt, db) < kEdgeThreshold) mode |= db > dt ? kPanelTop : kPanelBottom;
    return mode;
}

// The offset runs from the press position and is applied to the unchanged stored rectangle, so
// repeated calls during a drag do not add up. Outside a drag the offset is 0 and just the clamp
// below can move the panel.
OverlayRect Widget_UIPanel::LiveRect(const Widget_UIPanel& panel)
{
    OverlayRect r = panel.rect;
    const TVView* view = panel.View();
    if (!view) return r;
    const float s = view->uiScale;
    float dx = 0.0f, dy = 0.0f;
    if (view->mouse.action == kActionDrag) {
        dx = (view->mouse.currentPosition[0] - view->mouse.pressPosition[0]) / s;
        dy = (view->mouse.currentPosition[1] - view->mouse.pressPosition[1]) / s;
    }
    const uint16_t mode = panel.dragMode;
    if (mode == kPanelMove) {
        r = {r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy};
    } else {
        if (mode & kPanelTop)
            r[1] += dy;
        else if (mode & kPanelBottom)
            r[3] += dy;
        if (mode & kPanelLeft)
            r[0] += dx;
        else if (mode & kPanelRight)
            r[2] += dx;
    }
    // Without a view size the clamp is skipped; a width of 0 would send a panel whose left edge is
    // at 200 to -20.
    if (view->width <= 0.0f || view->height <= 0.0f) return r;
    return KeepTitleBarReachable(r, view->width / s, view->height / s, kReachableTitle);
}

int32_t Widget_UIPanel::CursorOfDragMode(uint16_t mode)
{
    switch (mode) {
    case kPanelMove: return 0;
    case kPanelLeft | kPanelTop:
    case kPanelRight | kPanelBottom: return 7;
    case kPanelLeft | kPanelBottom:
    case kPanelRight | kPanelTop: return 8;
    case kPanelLeft:
    case kPanelRight: return 9;
    case kPanelTop:
    case kPanelBottom: return 10;
    default: return -1;
    }
}

bool Widget_UIPanel::OnDrag()
{
    const TVView* view = View();
    if (!view) return true;
    if (view->mouse.phase == kPhaseBegin) {
        dragMode = PickDragMode(*this);
    } else if (view->mouse.phase == kPhaseEnd) {
        // LiveRect reads dragMode, so the rectangle is stored before the mode is cleared. In the
        // other order the panel would jump back to where the drag began.
        rect = LiveRect(*this);
        dragMode = 0;
    }
    return true;
}

bool Widget_UIPanel::OnDoubleClick()
{
    if (Accepts(*this) && registry->hoverId == firstId) {
        collapsed = !collapsed;
        if (TVView* view = View()) view->redraw = 1;
    }
    return true;
}

void Widget_UIPanel::Draw()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    // Set before PickDragMode runs below, which measures the cursor against it.
    drawnRect = LiveRect(*this);
    const OverlayRect& r = drawnRect;
    const OverlayRect titleBar{r[0], r[1], r[2], r[1] + kTitleBarHeight};
    const OverlayRect content{r[0], r[1] + kTitleBarHeight, r[2], r[3]};
    const uint16_t mode = PickDragMode(*this);
    const PainterScope scope(painter);

    if (registry->pickingPass) {
        painter.fillColor = Picking(firstId);
        painter.DrawRect(false, true, titleBar.data());
        if (collapsed) return;
        painter.fillColor = Picking(firstId + 2);
        painter.DrawRect(false, true, content.data());
        // The frame is painted last so that its id wins where the band overlaps the title bar and
        // the content.
        painter.strokeColor = Picking(firstId + 1);
        painter.lineWidth = kFrameBandWidth;
        RoundedRect(painter, true, false, r, true, true, true, true);
        return;
    }
    if (registry->mode != kPassOverlay) return;

    painter.textFace = kSmallFont;
    const bool accepts = Accepts(*this);
    painter.fillColor = accepts && registry->hoverId == firstId ? tvect::V4<float>{0.2f, 0.5f, 1.0f, 0.5f}
                                                                : tvect::V4<float>{0.7f, 0.7f, 0.7f, 0.5f};
    RoundedRect(painter, false, true, titleBar, true, true, false, false);
    painter.textColor = {0.0f, 0.0f, 0.0f, 0.8f};
    painter.DrawGlyphRun(title, {titleBar[0] + 5.0f, titleBar[3] - 5.0f}, painter.textFace);

    const bool hovered = IsHovered();
    if (collapsed) {
        if (!hovered) return;
        painter.lineWidth = 1.5f;
        painter.antialias = true;
        painter.strokeColor = kHighlight;
        RoundedRect(painter, true, false, titleBar, true, true, false, false);
        return;
    }
    painter.fillColor = accepts && registry->hoverId == firstId + 2 ? tvect::V4<float>{1.0f, 1.0f, 1.0f, 1.0f}
                                                                    : tvect::V4<float>{0.87f, 0.87f, 0.87f, 1.0f};
    RoundedRect(painter, false, true, content, false, false, true, true);
    if (hovered) {
        painter.lineWidth = 1.5f;
        painter.antialias = true;
        painter.strokeColor = kHighlight;
        RoundedRect(painter, true, false, r, true, true, true, true);
        const int32_t cursor = CursorOfDragMode(mode);
        if (cursor >= 0) registry->cursorKind = static_cast<uint32_t>(cursor);
    }
    PushClipRect(painter, content);
    DrawContent(content);
    // The clip goes back to the whole view, so that what is drawn after this panel is not cut to
    // its content area.
    PushClipRect(painter, {0.0f, 0.0f, view->width / view->uiScale, view->height / view->uiScale});
}

OverlayRect KeepTitleBarReachable(const OverlayRect& rect, float viewWidth, float viewHeight, float reachable)
{
    OverlayRect r = rect;
    const float left = std::min(r[0], r[2]), right = std::max(r[0], r[2]);
    // A title bar narrower than `reachable` needs to be inside only as wide as it is.
    const float needX = std::min(reachable, right - left);
    // With a view 800 wide and 20 to keep, a panel from 790 to 1190 moves by -10 to 780, and one
    // from -500 to -100 moves by 120 to end at 20. In a view too small for both limits the second
    // test of each axis wins.
    float dx = 0.0f, dy = 0.0f;
    if (right < needX) dx = needX - right;
    if (left > viewWidth - needX) dx = viewWidth - needX - left;
    const float needY = std::min(reachable, Widget_UIPanel::kTitleBarHeight);
    if (r[1] < 0.0f) dy = -r[1];
    if (r[1] > viewHeight - needY) dy = viewHeight - needY - r[1];
    r = {r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy};
    return r;
}

void PushClipRect(TVulkan& device, const OverlayRect& rect)
{
    if (!device.overlay2D) return;
    const float s = device.uiScale;
    float pixels[4] = {rect[0] * s, rect[1] * s, rect[2] * s, rect[3] * s};
    pixels[0] = std::max(pixels[0], 0.0f);
    pixels[1] = std::max(pixels[1], 0.0f);
    // The right and bottom are compared with the already clamped left and top, so this order
    // matters: a rectangle wholly left of the view, -20 to -8 in pixels, becomes 0 to 0, an empty
    // clip.
    pixels[2] = std::max(pixels[2], pixels[0]);
    pixels[3] = std::max(pixels[3], pixels[1]);
    BeginOverlayClip(*device.overlay2D, pixels);
}

}  // namespace tegl
