// tegl::Widget_SmallButtons: the row of five toggle buttons at the top of the view that switch
// the diagnostic overlays of the view's page on and off. A click is taken to the UI thread,
// where the page setting is flipped under the device lock (the frames read it) and the view
// is asked to repaint; each frame the buttons show the settings again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace tegl {

struct ViewPage;

// A labelled toggle button of the row: 16 high, as wide as its label and 8, its label drawn
// brighter while its setting is on. A hidden button takes no id and draws nothing.
class SmallToggleButton : public Widget {
public:
    SmallToggleButton(tgl::Widget* ownerWidget, std::string text, std::string help)
        : owner(ownerWidget), label(std::move(text)), helpText(std::move(help))
    {
    }

    void Register() override;
    void Draw() override;
    bool OnClick() override;
    bool OnHover(bool entered) override;
    // The width from the label in the device's current face; the height is left alone.
    void FitToText();

    tgl::Widget* owner;  // told of clicks with OnChildAction(this, 0, 0); not owned
    std::string label;
    std::string helpText;
    OverlayRect rect{0.0f, 0.0f, 0.0f, 16.0f};
    bool visible = true;
    bool toggledOn = true;
};

class Widget_SmallButtons : public Widget {
public:
    Widget_SmallButtons();

    void Register() override;
    void Draw() override;
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override;
    // On the UI thread: flips the setting of the clicked button (its address is the value).
    void OnSelfEvent(uint64_t value) override;
    // The buttons from the page's settings; below debug level 1 only the debug button shows.
    void UpdateState();
    // Each button fitted to its label and placed from the inset corner, hidden ones too.
    void LayoutChildren();

    OverlayRect rect{350.0f, 0.0f, 650.0f, 130.0f};
    float insets = 4.0f;
    float spacing = 2.0f;
    SmallToggleButton nodes, selection, pixelTest, debug, log;

    std::array<SmallToggleButton*, 5> Buttons() { return {&nodes, &selection, &pixelTest, &debug, &log}; }
};

// The page setting a button of the row toggles; null for a widget that is none of them.
bool* SmallButtonSetting(Widget_SmallButtons& row, ViewPage& page, const tgl::Widget* button);

}  // namespace tegl
