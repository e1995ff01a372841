// tegl::Widget_UIEditBox: a one-line text in a box that reports a click to its owner widget,
// which then opens whatever edits the text (a host dialog, for instance). A box whose text
// is nearly transparent takes no picking id and so cannot be hovered or clicked.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace tegl {

class Widget_UIEditBox : public Widget {
public:
    explicit Widget_UIEditBox(tgl::Widget* ownerWidget) : owner(ownerWidget) {}

    void Register() override;
    void Draw() override;
    bool OnClick() override;
    bool OnHover(bool entered) override;

    tgl::Widget* owner;  // told of clicks with OnChildAction(this, 0, 0); not owned
    std::string text;
    int32_t font = 0;
    std::string helpText;           // shown in the tool tip while hovered
    tvect::V2f anchor{0.0f, 0.0f};  // the text's left end on its baseline
    float margin = 3.0f;            // round the text, on both axes
    float opacity = 1.0f;           // of the text at rest; 0.1 or less: no picking id
    bool disabled = false;          // ignores clicks
    OverlayRect rect{};             // the text's box, measured at every registration
    bool hasTransform = false;
    tvect::Transformf transform;
};

}  // namespace tegl
