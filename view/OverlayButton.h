// tegl::Widget_OverlayButton: a small push button of the overlay, a label or an icon name in
// a box, that reports a click to its owner widget with OnChildAction(this, 0, 0). The scene
// widgets use it for their commands until the overlay controls take its place.
#pragma once

#include <array>
#include <string>

#include "view/Widget.h"

namespace tegl {

class Widget_OverlayButton : public Widget {
public:
    Widget_OverlayButton(tgl::Widget* ownerWidget, std::string buttonLabel, std::string help)
        : owner(ownerWidget), label(std::move(buttonLabel)), helpText(std::move(help))
    {
    }

    void Register() override;
    void Draw() override;
    bool OnClick() override;
    bool OnHover(bool entered) override;

    // Moves the rectangle so that it starts at (x, y), keeping its size.
    void MoveTo(float x, float y);

    tgl::Widget* owner;  // told of clicks; null: the click reports to nobody
    std::string label;   // drawn in font 0
    std::string helpText;
    std::array<float, 4> rect{0.0f, 0.0f, 20.0f, 16.0f};  // left, top, right, bottom
    float opacity = 1.0f;                                 // 0: drawn not at all, but still takes its id
};

}  // namespace tegl
