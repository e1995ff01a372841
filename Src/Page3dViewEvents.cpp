// The named events the 3D view page takes: its widgets' self events and pop-up menus, the
// input its window left to the UI thread, the context-menu request, the frame clock of a
// moving view and the broadcasts that fit or redraw every view.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Page3dView.h"
#include "view/UIPopUp.h"
#include "view/ViewWindow.h"
#include "view/WidgetSelfEvent.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The menu of a pop-up's choices, its commands named "0", "1", ... The pop-up's live
// handle rides in the menu's user pointer; its choices are read under the device lock,
// since the view thread sets them while it registers.
std::unique_ptr<archiCad::ui::MenuSet> MenuOfPopUp(const tegl::Widget_UIPopUp& popUp)
{
    auto menu = std::make_unique<archiCad::ui::MenuSet>();
    static_assert(sizeof menu->userPointer == sizeof(tegl::WidgetHandle));
    menu->userPointer = reinterpret_cast<void*>(static_cast<uintptr_t>(popUp.Handle()));
    tutil::ScopedLock lock(tgl::DeviceLock());
    for (size_t i = 0; i < popUp.choices.size(); ++i)
        menu->AddCommand(tegl::Widget_UIPopUp::CommandName(i), popUp.choices[i], false, true, -1);
    return menu;
}

// Shows the pop-up's menu and answers the choice, also a dismissal, to the pop-up when it
// still exists afterwards (its view may close while the menu is up); the view window gets
// the keyboard focus back. However the menu ends, also by an exception, the pop-up is told,
// so that it never stays open.
void ShowPopUpMenu(const void* eventData, tgl::Window* window)
{
    tegl::Widget_UIPopUp* popUp = tegl::FindPopUpOfEvent(eventData);
    if (!popUp) return;
    struct Answer {
        tegl::WidgetHandle popUp;
        std::string chosen;
        ~Answer()
        {
            if (auto* live = dynamic_cast<tegl::Widget_UIPopUp*>(tegl::LiveWidgets::Find(popUp)))
                live->ApplyChoice(chosen);
        }
    } answer{popUp->Handle(), {}};
    const std::unique_ptr<archiCad::ui::MenuSet> menu = MenuOfPopUp(*popUp);
    answer.chosen = menu->PopupAtMouse(true);
    if (window) window->Focus();
}

int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

}  // namespace

void Page3dView::OnMessage(const archiCad::ui::UIEvent& event)
{
    // The view's widgets and window name the variable record as this page.
    const bool fromThisPage = event.sender == &variables || event.sender == this;
    if (fromThisPage && event.name == tegl::kWidgetSelfEventName) {
        tegl::DeliverWidgetSelfEvent(event.data);
        return;
    }
    if (fromThisPage && event.name == tegl::kPopUpMenuEventName) {
        ShowPopUpMenu(event.data, Window());
        return;
    }
    tegl::Window* window = Window();
    if (!window) return;
    if (event.name == tegl::kWindowMouseEventName || event.name == tegl::kWindowKeyEventName) {
        window->Replay(event.name, event.sender, event.data);
        return;
    }
    if (event.name == "timeChanged") {
        const tegl::WidgetRegistry& registry = window->view3D.registry;
        if (registry.animationRequests == 0) return;
        const float rate = registry.animationFrameRate > 0.0f ? registry.animationFrameRate : 50.0f;
        if (static_cast<double>(NowNanoseconds() - window->lastFrameTime) > 1.0e9 / rate) window->Redraw(0);
        return;
    }
    if (event.name == "camera_fitToAll") {
        if (event.sender) return;  // only the broadcast
        FitToScene(0.0f, false);
        window->Redraw(0);
        return;
    }
    if (event.name == tegl::kContextMenuEventName) {
        if (fromThisPage) OpenContextPage();
        return;
    }
    if (IsOneOf(event.name, {"item_selectionChanged", "itemValueChanged", "gview_needRedraw", "tsDetailLevelChanged",
                             "itemValueBasicChanged", "sceneA_changed", "undoRedo"}))
        window->Redraw(0);
}

void Page3dView::OpenContextPage() const
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    if (!context.FindDialog("PROPERTIES"))
        context.OpenPaletteByName("properties", nullptr);
    else if (!context.FindDialog("ITEMLIST"))
        context.OpenPaletteByName("itemList", nullptr);
}

}  // namespace ui
