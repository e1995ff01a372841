// The widgets that place the scene for the eye: the floor background of the floor camera,
// the shadow of the meshes on the ground, the axis gizmo with its zoom column, the origin
// marker and the ground grid.
#pragma once

#include <array>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

#include "view/UIControl.h"
#include "view/Widget.h"

namespace t3d {
class Scene;
}

namespace tegl {

class TVView;

class Widget_FloorBackground : public Widget {
public:
    void Register() override;
    void Draw() override;
};

class Widget_SceneShadow : public Widget {
public:
    void Register() override;
    void Draw() override;
};

// The gizmo at (30, H - 30); at a raised debug level the zoom column fades in beside it as
// the pointer comes near: the zoom button beside the two fit buttons stacked, the pan button
// below. The column's buttons report to the gizmo, which ignores them.
class Widget_Axis : public Widget {
public:
    Widget_Axis();

    void Register() override;
    void Draw() override;

    Widget_UILayout_Vertical column;     // zoomRow, then panButton
    Widget_UILayout_Vertical fitPair;    // fitSceneButton, then fitSelectedButton
    Widget_UILayout_Horizontal zoomRow;  // zoomButton, then fitPair
    Widget_UIButton zoomButton;
    Widget_UIButton fitSceneButton;
    Widget_UIButton fitSelectedButton;
    Widget_UIButton panButton;
};

class Widget_Origin : public Widget {
public:
    void Register() override;
    void Draw() override;
    // A drag that starts on the hoverable marker is the marker's, not the camera's.
    bool OnDrag() override { return true; }
};

// The grid rectangle {x0, y0, x1, y1} in scene units: whole units, about one unit round the
// scene's box, always holding the origin; (-1, -1, 1, 1) without a scene or geometry.
using GridRect = std::array<float, 4>;

class Widget_Grid : public Widget {
public:
    static GridRect ComputeRect(t3d::Scene* scene);
    void Register() override;
    void Draw() override;
};

// One axis of the gizmo: its end on screen, its screen vector from the centre (y down) and
// its depth in eye space.
struct AxisEnd {
    int axis;  // 0 X, 1 Y, 2 Z
    tvect::V2f end;
    tvect::V2f screen;
    float depth;
};
// The three axes of length 15 from the centre, nearest depth first; of equal depths the
// higher axis first.
std::vector<AxisEnd> AxisEnds(const tvect::Transformf& viewTransform, tvect::V2f centre);

// The grid's push constants: the corners in strip order for the vertex stage, then one
// main line per unit and five sub lines per unit for the fragment stage.
struct GridPush {
    float corners[8];
    float main[2];
    float sub[2];

    static GridPush Of(const GridRect& rect);
};
static_assert(sizeof(GridPush) == 48);

// The height the shadow lies at: the box's lowest z when below 0, else 0 (also for an
// empty box).
float ShadowGround(const std::array<double, 6>& box);

// The world placement squashed onto the ground height: z of every point becomes `ground`.
tvect::Transformf ShadowPlacement(const tvect::Transformf& world, float ground);

// The origin marker's length in scene units, about 20 overlay units on screen at any distance.
float OriginMarkerLength(const TVView& view);

// The scene box the reference widgets read: all geometry, hidden included; empty (min x
// +infinity) without scene or geometry.
std::array<double, 6> ReferenceBox(t3d::Scene* scene);

}  // namespace tegl
