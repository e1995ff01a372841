// ui::Page3dView in its least form: the page that owns a 3D view's variables and, as the
// sender of its widgets' events, brings them to the UI thread: "widget_self" calls the
// widget's OnSelfEvent, "lala" shows a pop-up's choices as a menu at the mouse and hands the
// chosen command back to the pop-up. Of the events posted without a sender it takes
// "camera_fitToAll", which fits its view's camera to the active scene at once, and
// "itemValueBasicChanged", which redraws the view.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIPage.h"
#include "foundation/Mutex.h"
#include "view/TVView.h"
#include "view/UIPopUp.h"
#include "view/ViewPage.h"
#include "view/ViewWindow.h"
#include "view/WidgetSelfEvent.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

// The menu of a pop-up's choices, its commands named "0", "1", ... The pop-up's live
// handle rides in the menu's user pointer; its choices are read under the device lock,
// since the view thread sets them while it registers. The caller owns the menu.
inline std::unique_ptr<archiCad::ui::MenuSet> MenuOfPopUp(const tegl::Widget_UIPopUp& popUp)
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
// so that it never stays open. False when the event names no live pop-up.
inline bool ShowPopUpMenu(const void* eventData, tgl::Window* window)
{
    tegl::Widget_UIPopUp* popUp = tegl::FindPopUpOfEvent(eventData);
    if (!popUp) return false;
    const tegl::WidgetHandle handle = popUp->Handle();
    struct Answer {
        tegl::WidgetHandle popUp;
        std::string chosen;
        ~Answer()
        {
            if (auto* live = dynamic_cast<tegl::Widget_UIPopUp*>(tegl::LiveWidgets::Find(popUp)))
                live->ApplyChoice(chosen);
        }
    } answer{handle, {}};
    const std::unique_ptr<archiCad::ui::MenuSet> menu = MenuOfPopUp(*popUp);
    answer.chosen = menu->PopupAtMouse(true);
    if (window) window->Focus();
    return tegl::LiveWidgets::Find(handle) != nullptr;
}

class Page3dView : public archiCad::ui::UIPage {
public:
    explicit Page3dView(std::string pageName = "3dView", std::string pageTitle = "3D View")
        : UIPage(std::move(pageName), std::move(pageTitle))
    {
    }

    // Only the events of its own view's widgets, which name the page's variables (the
    // record their view draws with) as the sender.
    void OnMessage(const archiCad::ui::UIEvent& event) override
    {
        if (!event.sender) return OnBroadcast(event);
        if (event.sender != &variables) return;
        if (event.name == tegl::kWidgetSelfEventName) tegl::DeliverWidgetSelfEvent(event.data);
        if (event.name == tegl::kPopUpMenuEventName) ShowPopUpMenu(event.data, variables.window);
    }

    // The events that anyone posts for every view, without a sender.
    void OnBroadcast(const archiCad::ui::UIEvent& event)
    {
        if (event.sender) return;
        auto* window = dynamic_cast<tegl::Window*>(variables.window);
        if (!window) return;
        if (event.name == "camera_fitToAll") {
            tutil::ScopedLock lock(tgl::DeviceLock());
            tegl::TVView& view = window->view3D;
            tegl::TVView::FitCameraToItem(view, view.Device().activeScene.activeScene, false, 0, 5.0f, 0.0f);
        }
        if (event.name == "camera_fitToAll" || event.name == "itemValueBasicChanged") window->Redraw(0);
    }

    tegl::ViewPage variables;  // bound to its view
};

}  // namespace ui
