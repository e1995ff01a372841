// The wheel tracking's shared state names its edit by tab page, item and the stamp of the
// page's item creation, never by pointer: a rebuild between two wheel messages replaces
// the items, and the later messages then find nothing to step instead of a dead item.
#include "LIB_ArchiCad/UIWheelTracking.h"

#include <cmath>

#include "LIB_ArchiCad/UIPage.h"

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

}  // namespace

int16_t TrackWheel(UIPage& page, int16_t item, const DGWheelMsgData& data)
{
    WheelState& state = State();
    if (data.phase == 0) {
        state = {};
        double step = 1.0;
        if (!page.WheelStep(item, step)) return 1;
        state = {page.tabPageId, item, page.ItemsStamp(), step, DGGetItemValDouble(page.tabPageId, item), 0};
        return 1;
    }
    if (state.tabPage == 0 || state.tabPage != page.tabPageId || state.item != item ||
        state.itemsStamp != page.ItemsStamp())
        return 1;  // not the tracked edit, or its items were made again since the start
    state.accumulated += data.steps;
    const double value = state.startValue + state.accumulated * state.step;
    DGSetItemValLong(page.tabPageId, item, static_cast<int32_t>(std::trunc(value)));
    page.DispatchItemMessage(DG_MSG_CHANGE, item, 0);
    if (data.phase == 2) state = {};
    return 1;
}

}  // namespace archiCad::ui
