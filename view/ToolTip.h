// tegl::Widget_UIToolTip: the view's single tool tip. It shows the help text of the hovered
// widget below the pointer after a short delay and fades in; its fade track is its state:
// started while shown, running while it registers and draws.
#pragma once

#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "view/AnimationTrack.h"
#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace tegl {

class Widget_UIToolTip : public Widget {
public:
    Widget_UIToolTip();

    void Register() override;
    void Draw() override;

    // One line per line feed, empty ones kept: "a\n" gives "a" and "".
    void SetText(const std::string& text);
    // Shows the text with the fade started afresh; nothing before the first registration
    // (the pointer has not been over the view yet).
    void Show(const std::string& text);
    void Hide();

    std::vector<std::string> lines;
    float offsetY = 20.0f;  // the box's top below the pointer
    // Nothing for 0.7 s, a fade-in to full over 0.2 s, then held.
    AnimationTrack fade;
};

// Where the text block measured at (0, 0) is drawn from, with the pointer and the view's size
// in overlay units: its top `offsetY` below the pointer; moved above it, its bottom at the
// pointer, where it would leave the view at the bottom; against the right edge where it
// would leave at the right. The left and top edges are left alone.
tvect::V2f PlaceToolTip(const OverlayRect& box, tvect::V2f pointer, tvect::V2f viewSize, float offsetY);

}  // namespace tegl
