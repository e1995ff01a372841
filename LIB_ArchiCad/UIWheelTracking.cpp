// The wheel tracking's shared state names its edit by tab page, item and the stamp of the
// page's item creation, never by pointer: a rebuild between two wheel messages replaces
// the items, and the later messages then find nothing to step instead of a dead item.
#include "LIB_ArchiCad/UIWheelTracking.h"

#include <vector>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIEdit.h"

namespace archiCad::ui {

namespace {

struct WheelState {
    int16_t tabPage = 0;  // 0: no tracking runs
    int16_t item = 0;
    uint64_t itemsStamp = 0;
    double step = 1.0;
    double startValue = 0.0;
    int32_t accumulated = 0;
};

WheelState& State()
{
    static WheelState state;
    return state;
}

// The component edit with the item of a bound compound control that has a binding.
UIEdit* NumberEditAt(UIPage& page, int16_t item)
{
    UIControl* owner = page.FindControlByItemId(item, true);
    if (!owner || !owner->IsBindedControl() || !owner->GetBinding().descriptor) return nullptr;
    for (UIEdit* edit : owner->ChildrenOfClass<UIEdit>(true, false, false))
        if (edit->itemId == item) return edit;
    return nullptr;
}

}  // namespace

int16_t TrackWheel(UIPage& page, int16_t item, const DGWheelMsgData& data)
{
    WheelState& state = State();
    if (data.phase == 0) {
        state = {};
        if (UIEdit* edit = NumberEditAt(page, item))
            state = {page.tabPageId,          item, page.ItemsStamp(), edit->ModifierStep(edit->DefaultStep()),
                     edit->GetDisplayValue(), 0};
        return 1;
    }
    if (state.tabPage == 0 || state.tabPage != page.tabPageId || state.item != item ||
        state.itemsStamp != page.ItemsStamp())
        return 1;  // not the tracked edit, or its items were made again since the start
    UIEdit* edit = NumberEditAt(page, item);
    if (!edit) {
        state = {};
        return 1;
    }
    state.accumulated += data.steps;
    edit->SetDisplayValue(state.startValue + state.accumulated * state.step);
    page.DispatchItemMessage(DG_MSG_CHANGE, item, 0);
    if (data.phase == 2) state = {};
    return 1;
}

}  // namespace archiCad::ui
