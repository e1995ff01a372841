// tegl::Widget_SceneDimensions: the active scene's height and its two horizontal extents
// drawn over the view as lines from the box's minimum corner, each with a label of its
// length in the host's length unit. A click on a label asks for a new length and rescales
// the scene to it. A test setting of the page adds ways of choosing the side that is up:
// sliders on the lines, arrow buttons at the box's faces and a face chosen under the
// pointer. The changes go to the scene's coordinate conversion, on the UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "view/AnimationTrack.h"
#include "view/EditBox.h"
#include "view/RotatingArrow.h"
#include "view/SmallControls.h"
#include "view/Widget.h"

namespace t3d {
class CoordConversion;
}

namespace tegl {

class TVView;

// The values of the page's test_upVectorMode.
enum UpVectorTestMode : int16_t {
    kUpVectorDisabled = 0,
    kUpVectorNearestFace = 1,
    kUpVectorFrontBack = 2,
    kUpVectorAxisEnds = 3,
    kUpVectorTimeDependent = 4,
};

// Where a dimension line's label goes, for the line from p0 to p1 on the screen (overlay
// units, y down) and the label's measured width and height: its anchor at the middle of
// the line, its turn along the line, counter-clockwise on the screen, and its offset off
// the line. A label that would read upside down is turned by another half turn.
struct DimensionLabelPlacement {
    tvect::V2f anchor{0.0f, 0.0f};
    float angle = 0.0f;
    tvect::V2f offset{0.0f, 0.0f};
    bool turnedOver = false;
};
DimensionLabelPlacement PlaceDimensionLabel(tvect::V2f p0, tvect::V2f p1, float width, float height);
// The label's transform: turned about its anchor, then moved by the offset.
tvect::Transformf DimensionLabelTransform(const DimensionLabelPlacement& placement);

// The up axis after turning the side with that outward direction up, for a conversion of
// the orientation code: the direction is taken back through the conversion's rotation (its
// scale plays no part) and the first of +x, -x, +y, -y, +z, -z it points along within 0.9
// gives the code 2, 5, 1, 4, 0, 3; otherwise the code stays.
int16_t UpAxisAfterTurn(const t3d::CoordConversion& conversion, const tvect::V3f& direction);
// The same axis reversed.
int16_t ReversedUpAxis(int16_t orient);

// Why a rescale was refused; kRescaled when the scale changed (or stayed, for the current length).
enum class RescaleResult { kRescaled, kNoExtent, kBadLength };
// Scales the conversion so that the extent `current` becomes `typed`. A current extent that
// is not above 0 (a flat scene) and a typed length that is not a number above 0 leave the
// scale as it was.
RescaleResult RescaleConversion(t3d::CoordConversion& conversion, double current, double typed);

class Widget_SceneDimensions : public Widget {
public:
    Widget_SceneDimensions();

    void Register() override;
    void Draw() override;
    // Takes every click to the UI thread; a slider's drag counts once, at its start.
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override;
    // On the UI thread: the rescale of a label, the turn of a face button or a slider.
    void OnSelfEvent(uint64_t value) override;

    std::array<Widget_UIEditBox*, 3> Labels() { return {&heightLabel, &yLabel, &xLabel}; }
    std::array<Widget_UILineSlider*, 3> Sliders() { return {&heightSlider, &ySlider, &xSlider}; }

    Widget_UIEditBox heightLabel{this};
    Widget_UIEditBox yLabel{this};
    Widget_UIEditBox xLabel{this};
    Widget_UILineSlider heightSlider{this};
    Widget_UILineSlider ySlider{this};
    Widget_UILineSlider xSlider{this};
    std::array<Widget_UIButtonArrow_Rotating, 6> faceButtons;  // in face order
    tvect::V3f minCorner{0.0f, 0.0f, 0.0f};
    tvect::V3f heightEnd{0.0f, 0.0f, 0.0f};
    tvect::V3f yEnd{0.0f, 0.0f, 0.0f};
    tvect::V3f xEnd{0.0f, 0.0f, 0.0f};
    std::vector<uint32_t> candidateFaces;
    int32_t chosenFace = 0;
    bool chosenFaceBackFacing = false;
    AnimationTrack arrowFade;  // the face arrows' alpha

private:
    void RegisterLabels(TVView& view);
    void RegisterSliders(TVView& view);
    void RegisterFaceButtons(TVView& view);
    void ChooseFace(TVView& view, int16_t testMode);
    void DrawChosenFace(TVView& view);
    void DrawCandidates(TVView& view, int16_t testMode);
    void DrawSnapCircles(TVView& view);
    void Rescale(const Widget_UIEditBox& label);
    void TurnUp(const tgl::Widget& sender);
};

}  // namespace tegl
