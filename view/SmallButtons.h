// tegl::Widget_SmallButtons: the row of five toggle buttons at the top of the view that switch
// the diagnostic overlays of the view's page on and off. A click is taken to the UI thread,
// where the page setting is flipped under the device lock (the frames read it) and the view
// is asked to repaint; each frame the buttons show the settings again.
#pragma once

#include <array>
#include <cstdint>

#include "view/UIControl.h"

namespace tegl {

struct ViewPage;

class Widget_SmallButtons : public Widget_UILayout_Horizontal {
public:
    Widget_SmallButtons();

    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override
    {
        return DeferChildAction(*this, sender, code, value);
    }
    // On the UI thread: flips the setting of the clicked button (its address is the value).
    void OnSelfEvent(uint64_t value) override;
    // The buttons from the page's settings; at debug level 0 only the debug button shows.
    void UpdateState() override;

    Widget_UIButton nodes, selection, pixelTest, debug, log;

    std::array<Widget_UIButton*, 5> Buttons() { return {&nodes, &selection, &pixelTest, &debug, &log}; }
};

// The page setting a button of the row toggles; null for a widget that is none of them.
bool* SmallButtonSetting(Widget_SmallButtons& row, ViewPage& page, const tgl::Widget* button);

}  // namespace tegl
