// tegl::Widget_UIPopUp: a button that shows a value chosen from a list of texts and, when
// clicked, has the view's page show the list as a host menu. The menu needs the UI thread,
// so a click posts "lala" naming the pop-up by its live handle; the page builds the menu
// from the pop-up it still finds, shows it and hands the chosen command back to ApplyChoice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/LiveWidgets.h"
#include "view/UIControl.h"

namespace tegl {

inline constexpr const char* kPopUpMenuEventName = "lala";

// The event's data, a host memory block the event owns.
struct PopUpMenuEvent {
    WidgetHandle popUp;
};

class Widget_UIPopUp : public Widget_UIButton {
public:
    // Posts the menu once: while it is open further clicks post nothing. A pop-up without
    // choices posts nothing and stays closed.
    bool OnClick() override;
    void DrawContent() override;

    // The page's answer once the menu has ended, chosen or dismissed (an empty name): the
    // menu is closed, and a chosen command's number becomes the bound value. Under the
    // device lock, since the drawing threads read both.
    void ApplyChoice(const std::string& commandName);
    // The menu's command name of a choice: its index in decimal.
    static std::string CommandName(size_t index);

    bool open = false;
    int16_t* boundValue = nullptr;  // an index into choices; not owned
    std::vector<std::string> choices;
};

// The pop-up a "lala" event names, or null when its data is missing or the pop-up is gone.
Widget_UIPopUp* FindPopUpOfEvent(const void* data);

}  // namespace tegl
