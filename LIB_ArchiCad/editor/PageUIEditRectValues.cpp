// The rectangle values the editor page shows as x, y, width and height: the stored
// rectangle relative to the parent's (editable: moving x or y moves the control with its
// children), the laid-out one and the host item's. They have no storage of their own.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"

namespace archiCad::ui {

namespace {

// Computes the numbers on demand for rows bound to keys 10, 11 and 12, where the row's arrayIndex,
// 0 to 3, picks x, y, width or height. GetBoundValue reads the first bound control and writes the
// number straight into the row's dialog item. SetBoundValue applies a typed number to each bound
// control, but only for key 10, so the other two kinds are display only.
constexpr int16_t kRectXYWH = 10, kRealXYWH = 11, kRealCurrXYWH = 12;

int32_t RelativeXYWH(const UIControl& control, RectKind which, uint16_t element)
{
    // Rectangles hold left, top, right and bottom. A control at 30, 50, 130, 70 whose parent
    // starts at 10, 20 gives 20, 30, 100 and 20. Without a parent the origin is 0, 0.
    const ControlRect& own = which == RectKind::design ? control.rectangle : control.rectangleCurrent;
    const ControlRect origin =
        control.parent ? (which == RectKind::design ? control.parent->rectangle : control.parent->rectangleCurrent)
                       : ControlRect{0, 0, 0, 0};
    switch (element) {
    case 0: return own[0] - origin[0];
    case 1: return own[1] - origin[1];
    case 2: return own[2] - own[0];
    case 3: return own[3] - own[1];
    default: return 0;
    }
}

UIControl* FirstControl(const Binding& binding)
{
    if (!binding.objects || binding.objects->empty()) return nullptr;
    return dynamic_cast<UIControl*>(binding.objects->front());
}

}  // namespace

void PageUIEdit::GetBoundValue(UIControl& control, const Binding& binding, bool& mixed)
{
    (void)mixed;
    auto* shown = dynamic_cast<UIBindedControl*>(&control);
    const UIControl* first = FirstControl(binding);
    if (!shown || !first || !binding.descriptor || shown->itemId == 0) return;
    // A negative arrayIndex turns into a large unsigned number here, so it fails the range checks
    // below and shows 0 instead of reading outside an array.
    const auto element = static_cast<uint16_t>(shown->arrayIndex);
    int32_t value = 0;
    switch (binding.descriptor->key) {
    case kRectXYWH: value = RelativeXYWH(*first, RectKind::design, element); break;
    case kRealCurrXYWH: value = RelativeXYWH(*first, RectKind::current, element); break;
    case kRealXYWH: {
        DGRect item{};
        if (first->itemId != 0) item = DGGetItemRect(first->DialogId(), first->itemId);
        // Both corners are converted before the subtraction, so position and size are all in page
        // coordinates.
        ToPageCoords(item.left, item.top);
        ToPageCoords(item.right, item.bottom);
        const int32_t values[] = {item.left, item.top, item.right - item.left, item.bottom - item.top};
        value = element < 4 ? values[element] : 0;
        break;
    }
    default: return;
    }
    DGSetItemValLong(shown->DialogId(), shown->itemId, value);
}

void PageUIEdit::SetBoundValue(UIControl& control, const Binding& binding, const void* value, bool& changed)
{
    auto* shown = dynamic_cast<UIBindedControl*>(&control);
    if (!shown || !value || !binding.descriptor || binding.descriptor->key != kRectXYWH || !binding.objects) return;
    const int32_t typed = *static_cast<const int32_t*>(value);
    const auto element = static_cast<uint16_t>(shown->arrayIndex);
    for (tclass::Class* object : *binding.objects) {
        auto* target = dynamic_cast<UIControl*>(object);
        if (!target) continue;
        const ControlRect origin = target->parent ? target->parent->rectangle : ControlRect{0, 0, 0, 0};
        ControlRect& r = target->rectangle;
        switch (element) {
        // The typed value is relative to the parent, while r is not. With 25 typed, a parent at 10
        // and the control at 30, the move is 25 + 10 - 30 = 5, which puts the left edge at 35.
        case 0: target->MoveBy(static_cast<int16_t>(typed + origin[0] - r[0]), 0); break;
        case 1: target->MoveBy(0, static_cast<int16_t>(typed + origin[1] - r[1])); break;
        // Width and height move only the right or bottom edge; the position stays.
        case 2: r[2] = static_cast<int16_t>(r[0] + typed); break;
        case 3: r[3] = static_cast<int16_t>(r[1] + typed); break;
        default: break;
        }
    }
    changed = true;
}

}  // namespace archiCad::ui
