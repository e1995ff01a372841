// tegl::Widget_UIButtonArrow_Rotating: a button drawn as a broad arrow. At rest it shows only a
// faint hint that grows as the pointer comes near; hovered, it shows a second arrowhead that
// waits half a second and then swings from the arrow's direction to the target direction.
// It is picked on its arrow shape, wherever its rectangle lies; clicks, hover and texts are
// the button's, its label is not drawn.
#pragma once

#include "foundation/Vector.h"
#include "view/AnimationTrack.h"
#include "view/UIControl.h"

namespace tegl {

// The arrow shape: a shaft 16 wide ending in a head 16 long and 30 wide whose point is the tip.
constexpr float kArrowShaftWidth = 16.0f;
constexpr float kArrowHeadLength = 16.0f;
constexpr float kArrowHeadWidth = 30.0f;
// The swinging piece: the head and 8.1 units of shaft.
constexpr float kSwingingHeadLength = 24.1f;

class Widget_UIButtonArrow_Rotating : public Widget_UIButton {
public:
    Widget_UIButtonArrow_Rotating();

    // One id in the overlay pass whatever the display mode and `visible`; advances a track.
    void Register() override;
    // DrawContent in every pass, the picking pass included.
    void Draw() override { DrawContent(); }
    void DrawContent() override;

    // The direction the swinging head points in at swing progress s (0 to 1): the arrow's
    // direction, normalised, turned by s of the angle to the target direction.
    tvect::V2f SwingDirection(float s) const;

    AnimationTrack trackA;
    AnimationTrack trackB;
    AnimationTrack swing;  // still for 0.5 s, a swing over 0.49 s, then held
    bool useTrackA = false;
    tvect::V2f arrowStart{0.0f, 0.0f};
    tvect::V2f arrowEnd{0.0f, 0.0f};
    tvect::V2f targetDirection{0.0f, 0.0f};
};

}  // namespace tegl
