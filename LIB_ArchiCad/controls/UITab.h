// archiCad::ui::UITab: a tab control whose children live in a tab page of its own. Its own
// host reference (the base's) names that tab page for its children; `itemHostRef` names the
// dialog that holds the tab control itself. It is made in two steps: the first creation
// appends the tab control to the dialog of the page's view; a creation with an item id
// already set (attached to existing items) adds its one tab and the tab page.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UITab : public ControlClass<UITab, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UITab";
    static constexpr int32_t notifyPaint = 2;
    static constexpr int16_t tabPageSize = 400;
    void CreateItem(UIPage& page) override;
    // Painting redraws the tab control once its tab page exists.
    void OnNotify(int32_t code, void* data) override;

    HostRef itemHostRef{};  // value-initialised, as the tab starts from zeroed memory
};

}  // namespace archiCad::ui
