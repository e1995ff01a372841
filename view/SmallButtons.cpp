// The small buttons row: its buttons, their state from the page, and the page's settings
// flipped on the UI thread.
#include "view/SmallButtons.h"

#include "foundation/Mutex.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"

namespace tegl {

Widget_SmallButtons::Widget_SmallButtons()
{
    rect = {350.0f, 0.0f, 650.0f, 130.0f};
    for (float& inset : insets) inset = 4.0f;
    spacing = 2.0f;
    const struct {
        Widget_UIButton& button;
        const char* label;
        const char* help;
    } table[] = {{nodes, "Nod", "Toggle Nodes"},
                 {selection, "Sel", "Toggle Selection Info"},
                 {pixelTest, "Pix", "Toggle PixelTest"},
                 {debug, "Deb", "Toggle Debug Info"},
                 {log, "Log", "Toggle log"}};
    for (const auto& entry : table) {
        entry.button.label = entry.label;
        entry.button.helpText = entry.help;
        entry.button.owner = this;
        AddChild(*this, entry.button);
    }
}

bool* SmallButtonSetting(Widget_SmallButtons& row, ViewPage& page, const tgl::Widget* button)
{
    if (button == &row.nodes) return &page.showNodes;
    if (button == &row.selection) return &page.showSelectionInfo;
    if (button == &row.pixelTest) return &page.showPixelTest;
    if (button == &row.debug) return &page.showDebugInfo;
    if (button == &row.log) return &page.showLog;
    return nullptr;
}

void Widget_SmallButtons::UpdateState()
{
    TVView* view = View();
    if (view && view->page)
        for (Widget_UIButton* button : Buttons()) button->toggledOn = *SmallButtonSetting(*this, *view->page, button);
    // Once hidden, never shown again: the debug level is fixed at start-up. A hidden button
    // keeps its place in the row.
    if (EditorViewSettings().debugLevel == 0)
        for (Widget_UIButton* button : {&nodes, &selection, &pixelTest, &log}) button->visible = false;
}

void Widget_SmallButtons::OnSelfEvent(uint64_t value)
{
    TVView* view = View();
    if (!view || !view->page) return;
    ViewPage& page = *view->page;
    {
        // The view's frames read the settings while they register.
        tutil::ScopedLock lock(view->Device().deviceLock);
        bool* setting = SmallButtonSetting(*this, page, reinterpret_cast<const tgl::Widget*>(value));
        if (!setting) return;
        *setting = !*setting;
    }
    if (page.window) page.window->Redraw(0);
}

}  // namespace tegl
