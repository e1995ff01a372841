// The widgets that tell the state of the active scene: the scene widget (the empty-view hint
// with its open command, the debug note and test pop-ups, the bounding box), the object
// name line with its rename and orient buttons, and the sign that the scene is out of sight.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "view/AnimationTrack.h"
#include "view/EditBox.h"
#include "view/UIControl.h"
#include "view/UIPopUp.h"
#include "view/UITask.h"
#include "view/Widget.h"

namespace t3d {
class Scene;
}

namespace tegl {

class TVView;

class Widget_Scene : public Widget {
public:
    Widget_Scene();

    void Register() override;
    void Draw() override;
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override;
    void OnSelfEvent(uint64_t value) override;

    // The red note of the page's debug values; empty when both are at rest.
    static std::string DebugNote(int32_t multiDraw, int32_t alwaysRedraw);

    Widget_UIButton openButton;
    Widget_UIButton paintButton;
    // The debug-level-4 test values of the page, chosen from a menu.
    Widget_UIPopUp upVectorPopUp;
    Widget_UIPopUp origoPopUp;
};

// What the view shows of a box of the scene: the view's transform and vertical field of
// view, its size in pixels and in overlay units, and its clip distances.
struct VisibilityInput {
    std::array<double, 6> box;  // min x, y, z, max x, y, z; min x +infinity: empty
    tvect::Transformf viewTransform;
    float fieldOfView = 0.0f;
    float pixels[2] = {0.0f, 0.0f};
    float units[2] = {0.0f, 0.0f};
    float nearPlane = 0.0f, farPlane = 0.0f;
    float shrinkFactor = 0.7f;
    float minDiagonal = 10.0f;
};
struct Visibility {
    int32_t state = 0;        // a Widget_SceneNotVisible::State
    bool hasAnchor = false;   // anchor holds a new hint anchor
    tvect::V2f anchor{0, 0};  // overlay units
};
Visibility SceneVisibility(const VisibilityInput& input);

// The transform of the arrow's label: shifted by (shift, 6), turned by the angle (y down),
// then moved to the origin.
tvect::Transformf LabelTransform(float shift, float angle, tvect::V2f origin);

class Widget_SceneNotVisible : public Widget {
public:
    enum State : int32_t { InView = 0, NoGeometry = 1, OutsideView = 2, ZoomedOut = 3, BehindCamera = 4 };

    Widget_SceneNotVisible();

    void Register() override;
    void Draw() override;
    bool OnClick() override;
    bool OnHover(bool entered) override;

    // The hint of a state; empty for those that take no id.
    static const char* HintOf(State state);

    int32_t state = InView;
    float shrinkFactor = 0.7f;
    float minDiagonal = 10.0f;
    std::string hint;
    tvect::V2f hintAnchor{0.0f, 0.0f};
    AnimationTrack arrowPulse;
    AnimationTrack ringPulse;

private:
    void DrawNoGeometry(TVView& view);
    void DrawBehindCamera(TVView& view);
    void DrawZoomedOut(TVView& view);
    void DrawOutsideView(TVView& view);
};

class Widget_LibName : public Widget {
public:
    Widget_LibName();

    void Register() override;
    void Draw() override;
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override;
    void OnSelfEvent(uint64_t value) override;

    // The mode line's colour against the background: each channel moved by 0.499 away from it.
    static tvect::V4<float> ContrastColour(const float background[3]);
    // The next orientation of the scene's coordinate conversion: the five others in
    // ascending order, then the one it had; false, with nothing changed, without one.
    static bool CycleOrient(t3d::Scene& scene);

    // The process-wide cycle of the orient button, used on the UI thread only.
    struct OrientCycle {
        tutil::Guid scene;
        std::vector<uint8_t> order;
    };
    static OrientCycle& Cycle();

    Widget_UIEditBox nameEdit{this};
    std::string modeLine;
    tvect::V2f textPos{0.0f, 0.0f};
    Widget_UITask orientButton;
    Widget_UITask toGroundButton;  // no owner: its click reports to nobody

private:
    void Rename();
    void Orient();
};

}  // namespace tegl
