// The pop-up's click, its menu event and its drawing.
#include "view/UIPopUp.h"

#include <cstdlib>
#include <cstring>
#include <numbers>

#include "foundation/ArcPoints.h"
#include "foundation/Mutex.h"
#include "foundation/NumberText.h"
#include "foundation/Rectangle.h"
#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "view/PainterScope.h"
#include "view/TVView.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/DeviceLock.h"

namespace tegl {

namespace {

// Draws a pop-up's current choice and runs its menu by way of the event bus. A click marks the
// pop-up open and posts its handle to the page; the receiver turns the handle back into a widget
// with FindPopUpOfEvent and reports the outcome through ApplyChoice, which closes it again. The
// choice travels as text, so CommandName and ApplyChoice have to agree on the decimal index.
constexpr int32_t kFanFromFirst = 0;
constexpr float kBodyCornerRadius = 6.0f;
constexpr int32_t kSmallFont = 3, kNormalFont = 0;
constexpr const char* kUnknownValue = "* Unknown value *";

bool PostMenuEvent(void* page, WidgetHandle popUp)
{
    // The bus frees owned data as a host memory block.
    GSPtr data = BMAllocatePtr(static_cast<int32_t>(sizeof(PopUpMenuEvent)), ALLOCATE_CLEAR, 0);
    if (!data) return false;
    const PopUpMenuEvent record{popUp};
    std::memcpy(data, &record, sizeof record);
    tutil::PostEvent(kPopUpMenuEventName, page, data, true, 0);
    return true;
}

}  // namespace

std::string Widget_UIPopUp::CommandName(size_t index) { return tutil::IntToText(static_cast<int32_t>(index)); }

bool Widget_UIPopUp::OnClick()
{
    if (disabled) return false;
    HideToolTip();
    if (open || choices.empty()) return true;
    // Set before posting: if the answer came first, setting it afterwards would undo the close in
    // ApplyChoice and block later clicks.
    open = true;
    // Without a page, or without memory for the record, no menu comes and none may block
    // the next click.
    if (!registry || !registry->page || !PostMenuEvent(registry->page, Handle())) open = false;
    return true;
}

void Widget_UIPopUp::ApplyChoice(const std::string& commandName)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    open = false;
    // The name has to come from CommandName: "3" stores 3, while text that is not a number would
    // store 0, the first choice. The range is not checked here but when drawing.
    if (!commandName.empty() && boundValue) *boundValue = static_cast<int16_t>(std::atoi(commandName.c_str()));
}

Widget_UIPopUp* FindPopUpOfEvent(const void* data)
{
    if (!data) return nullptr;
    PopUpMenuEvent record;
    std::memcpy(&record, data, sizeof record);
    // The cast gives null both for a handle that is no longer found and for a widget of another
    // type.
    return dynamic_cast<Widget_UIPopUp*>(LiveWidgets::Find(record.popUp));
}

void Widget_UIPopUp::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const ControlPainting scope(painter);
    view->pixelGrid.SnapRect(rect.data());
    if (opacity == 0.0f) return;

    const bool hovered = IsHovered();
    const float textAlpha = toggledOn ? 0.8f : 0.3f;
    tvect::V4<float> bodyFill{0.98f, 0.98f, 0.98f, 0.4f}, bodyStroke{0.16f, 0.5f, 1.0f, 0.2f};
    tvect::V4<float> text{0.0f, 0.0f, 0.0f, textAlpha};
    if (hovered) {
        painter.lineWidth = 2.0f;
        bodyFill = {0.16f, 0.5f, 1.0f, 0.5f};
        bodyStroke = {0.0f, 0.8f, 1.0f, 0.4f};
        text = {1.0f, 1.0f, 1.0f, textAlpha};
    }

    // The arrow: a small triangle pointing right.
    painter.fillColor = {0.0f, 0.0f, 0.0f, 0.8f};
    // A circle of three points is a triangle. It is drawn before the translucent body, which
    // therefore tints it.
    painter.DrawPolyline(tgeom::BuildCircle({rect[2] - 10.0f, rect[3] - 16.0f}, 5.0f, 3, std::numbers::pi_v<float> / 2),
                         true, false, true, kFanFromFirst);

    painter.fillColor = bodyFill;
    painter.strokeColor = bodyStroke;
    painter.DrawPolyline(
        tgeom::BuildRoundedRectangle({rect[0], rect[1]}, {rect[2] - rect[0], rect[3] - rect[1]}, kBodyCornerRadius,
                                     painter.curveTolerance, true, true, true, true),
        true, true, true, kFanFromFirst);

    painter.textColor = text;
    painter.textFace = kSmallFont;
    painter.DrawGlyphRun(label, {rect[0] + 5.0f, rect[1] + 10.0f}, painter.textFace);
    const tvect::V2f valueAt{rect[0] + 15.0f, rect[1] + 22.0f};
    // The bound value belongs to someone else and may be out of step with the list: with three
    // choices, -1 and 3 both lead to the red text below.
    if (boundValue && *boundValue >= 0 && static_cast<size_t>(*boundValue) < choices.size()) {
        painter.textFace = kNormalFont;
        painter.DrawGlyphRun(choices[static_cast<size_t>(*boundValue)], valueAt, painter.textFace);
    } else {
        painter.textColor = {1.0f, 0.0f, 0.0f, textAlpha};
        painter.DrawGlyphRun(kUnknownValue, valueAt, painter.textFace);
    }
}

}  // namespace tegl
