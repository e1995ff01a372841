// ui::PageAbout: the About pop-up with the product logo, a short description, the copyright
// notice and the version, and two buttons: one opens the online manual in the web browser,
// the other runs the update check at once, as if the user had asked for it from the menu.
#pragma once

#include <cstdint>
#include <string>

#include "Src/PageClass.h"

namespace ui {

class PageAbout : public PageClass<PageAbout> {
public:
    // Names the manual button's control; it gives no binding index.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };

    // Start-up: "About" under the page record, with its own descriptor.
    static void RegisterAtStartUp();

    // The copyright and version texts are put into their labels when the layout has them.
    PageAbout(std::string pageName, std::string pageTitle);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
};

// "VERSION " and the running version.
std::string AboutVersionText();
// The copyright line and the acknowledgement below it.
const char* AboutCopyrightText();

}  // namespace ui
