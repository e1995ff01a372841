// The accept badge and the task: clicks, the badge's place and their drawing.
#include "view/UITask.h"

#include "foundation/InstallationFolders.h"
#include "view/PainterScope.h"
#include "view/SvgIcon.h"
#include "view/TVView.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/OverlayBlock.h"

namespace tegl {

namespace {

// Draws a task and its accept badge and passes their clicks on. The task owns the badge and is its
// click receiver: a click on the badge hides the task, while a click on the task goes to the
// task's own owner. The badge is registered right after the task, so their ids form one run that
// the hover tests can cover together or singly. Both are placed from the task's GetRect, which
// follows the pointer during a drag.
constexpr float kBadgeSize = 22.0f;
constexpr float kTaskSize = 52.0f;
constexpr int32_t kActionPress = 0, kActionDrag = 2;

tvect::V2f CentreOf(const OverlayRect& r) { return {(r[0] + r[2]) / 2.0f, (r[1] + r[3]) / 2.0f}; }

// Draws the icon and gives every vertex it appended to the view's 2D list the packed colour.
void DrawRecoloured(TVulkan& painter, tvect::V2f origin, float scale, uint32_t colour)
{
    if (!painter.overlay2D) return;
    te3d::GpuBlock& vertices = painter.overlay2D->vertices;
    // The counts before and after loading bracket what this icon appended, so vertices of earlier
    // drawing keep their colours.
    const uint32_t before = OverlayBaseVertex(vertices);
    SvgIcon::Load(painter, tutil::GetIconPath("ok.svg"), origin, scale, 1.0f);
    const uint32_t after = OverlayBaseVertex(vertices);
    if (!vertices.mapped) return;
    auto* written = static_cast<Overlay2DVertex*>(vertices.mapped);
    for (uint32_t i = before; i < after; ++i) written[i].color = colour;
}

// RGBA8, red in the lowest byte.
constexpr uint32_t Packed(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

}  // namespace

Widget_UIAccept::Widget_UIAccept()
{
    rect = {0.0f, 0.0f, kBadgeSize, kBadgeSize};
    helpText = "Click to Accept\nor\nClick to Dismiss";
}

bool Widget_UIAccept::OnClick()
{
    HideToolTip();
    if (owner) owner->OnChildAction(this, 0, 0);
    // The task's OnChildAction just clears its visible flag, so the redraw that makes it disappear
    // is requested here.
    if (TVView* view = View()) view->redraw = 1;
    return true;
}

void Widget_UIAccept::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const ControlPainting scope(painter);
    const tvect::V2f c = CentreOf(GetRect());
    if (IsHovered()) {
        SvgIcon::Load(painter, tutil::GetIconPath("ok.svg"), {c.x - 33.0f, c.y - 25.0f}, 3.9f, 1.0f);
        return;
    }
    // The shadow goes first, 2 units right of and below the tick, so that the tick covers it.
    DrawRecoloured(painter, {c.x - 11.0f, c.y - 11.0f}, 1.8f, Packed(76, 76, 76, 63));
    DrawRecoloured(painter, {c.x - 13.0f, c.y - 13.0f}, 1.8f, Packed(178, 229, 178, 252));
}

Widget_UITask::Widget_UITask()
{
    rect = {0.0f, 0.0f, kTaskSize, kTaskSize};
    // The badge keeps the task's address, so a task has to stay where it was constructed.
    accept.owner = this;
}

bool Widget_UITask::OnMouseDown()
{
    const TVView* view = View();
    return view && view->mouse.button == 0;
}

bool Widget_UITask::OnClick()
{
    HideToolTip();
    if (owner) owner->OnChildAction(this, 0, reinterpret_cast<uintptr_t>(this));
    return true;
}

bool Widget_UITask::OnChildAction(tgl::Widget*, int32_t, uint64_t)
{
    // A hidden control registers nothing, and since the badge is registered from UpdateState it
    // goes away with the task.
    visible = false;
    return true;
}

OverlayRect Widget_UITask::GetRect() const
{
    // The range covers the task's own id alone, so dragging the badge does not move the task. A
    // pointer 30 pixels right of the press at scale 2 gives 15 units. The stored rectangle is not
    // changed, so the task returns to its place when the drag ends.
    const TVView* view = View();
    if (!view || !tutil::IsIndexInRange(*this, *this, *this) || view->mouse.action != kActionDrag) return rect;
    const float s = view->uiScale;
    const float dx = (view->mouse.currentPosition[0] - view->mouse.pressPosition[0]) / s;
    const float dy = (view->mouse.currentPosition[1] - view->mouse.pressPosition[1]) / s;
    return {rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy};
}

void Widget_UITask::SetIcons(const std::string& iconFile, const std::string& hoverIconFile)
{
    icon = iconFile;
    hoverIcon = hoverIconFile;
}

void Widget_UITask::UpdateState()
{
    const tvect::V2f c = CentreOf(GetRect());
    // For a task at (0, 0) the centre is (26, 26) and the badge's corner lands at (46, 2),
    // overlapping the task's right edge by 6 units.
    accept.MoveTo(c.x + 20.0f, c.y - 24.0f);
    registry->Add(accept);
}

void Widget_UITask::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const ControlPainting scope(painter);
    if (opacity == 0.0f) return;

    // The badge counts as part of the task here, so the disc does not dim as the pointer passes
    // from one to the other.
    const bool anyHover = tutil::IsIndexInRange(*this, *this, accept);
    const bool badgeHover = tutil::IsIndexInRange(*this, accept, accept);
    const float disc = anyHover ? 1.0f : 0.9f;
    painter.lineWidth = 4.0f;
    painter.fillColor = {0.0f, 0.0f, 0.0f, 0.5f};
    painter.strokeColor = {0.0f, 0.0f, 0.0f, 0.2f};
    const OverlayRect placed = GetRect();
    const tvect::V2f c = CentreOf(placed);
    const float s = view->uiScale;
    const int32_t action = view->mouse.action;
    const bool pressed = anyHover && (action == kActionPress || action == kActionDrag);

    // Half the soft edge while pressed draws the shadow tighter, as if the disc were pushed down.
    painter.fringeWidth = pressed ? 3.0f * s : 6.0f * s;
    if (!badgeHover) painter.DrawCircle(false, true, {c.x + 2.0f, c.y + 2.0f}, radius - 1.0f);
    painter.fillColor = pressed ? tvect::V4<float>{0.9f, 0.9f, 0.9f, 1.0f} : tvect::V4<float>{disc, disc, disc, 1.0f};
    painter.fringeWidth = 2.0f * s;
    if (!badgeHover) painter.DrawCircle(false, true, c, radius);
    // The wide edges are meant for the discs; the icons below are drawn with the width saved by
    // the scope.
    painter.fringeWidth = scope.SavedFringeWidth();

    const tvect::V2f origin{placed[0] + 2.0f, placed[1] + 2.0f};
    if (IsHovered()) {
        if (!hoverIcon.empty()) SvgIcon::Load(painter, tutil::GetIconPath(hoverIcon), origin, 1.7f, 1.0f);
    } else if (!icon.empty()) {
        SvgIcon::Load(painter, tutil::GetIconPath(icon), origin, 1.7f, badgeHover ? 0.2f : 0.9f);
    }
}

}  // namespace tegl
