// The windowed tests' palette: a fresh dialog manager in windowed mode with one palette shown.
#include "tests/platform_dg/WindowedPalette.h"

#include "platform/dg/DGState.h"
#include "platform/dg/DGWindowed.h"
#include "tests/common/XvfbDisplay.h"

namespace tsltest {

bool OpenWindowedPalette(DGDialCallBack callback, DGUserData userData, int16_t& palette, win::HWND& window,
                         std::string& why)
{
    if (!StartXvfbDisplay(why)) return false;
    dg::Reset();
    if (!dg::StartWindowedMode()) {
        why = "the windowed mode does not start on the display";
        return false;
    }
    palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, callback, userData, {});
    DGShowModelessDialog(palette, 0);
    window = DGGetDialogWindow(palette);
    return true;
}

void CloseWindowedPalette()
{
    dg::StopWindowedMode();
    dg::Reset();
}

}  // namespace tsltest
