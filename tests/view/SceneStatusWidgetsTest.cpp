// The scene status widgets: the debug note, why a scene cannot be seen (shrunk box, tiny
// projection, behind the eye, outside the view), the mode line's contrast colour, the
// orient button's cycle and posts, and the rename flow from the edit box's posted event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "t3d/CoordConversion.h"
#include "tests/view/MeshViewFixture.h"
#include "tests/view/SelfEventInterface.h"
#include "view/SceneCommands.h"
#include "view/SceneStatusWidgets.h"
#include "view/WidgetSelfEvent.h"

namespace {

using tegl::Widget_SceneNotVisible;

// The note mentions a value only when it departs from its resting state: multi-draw rests at 1 and
// always redraw counts as on only at exactly 1. The case {1, 2} therefore gives an empty string,
// not "ON". Both parts end in three spaces, so they join without a separator, multi-draw first.
TEST(SceneStatus, DebugNoteNamesTheValuesThatAreNotAtRest)
{
    struct Case {
        int32_t multiDraw, alwaysRedraw;
        std::string note;
    };
    const Case cases[] = {
        {1, 0, ""},
        {4, 0, "multi-draw: x4   "},
        {1, 1, "always redraw: ON   "},
        {3, 1, "multi-draw: x3   always redraw: ON   "},
        {1, 2, ""},
    };
    // Both inputs are printed side by side on a failure, so "31" means multi-draw 3 with always
    // redraw 1.
    for (const Case& c : cases)
        EXPECT_EQ(tegl::Widget_Scene::DebugNote(c.multiDraw, c.alwaysRedraw), c.note) << c.multiDraw << c.alwaysRedraw;
}

TEST(SceneStatus, ModeLineStandsOutFromTheBackground)
{
    // The expected channels each lie 0.499 from the background's: 0.2 goes up to 0.699, while 0.5
    // goes down to 0.001 and 0.9 down to 0.401. Alpha is 1.
    const float background[3] = {0.2f, 0.5f, 0.9f};
    const tvect::V4<float> colour = tegl::Widget_LibName::ContrastColour(background);
    EXPECT_NEAR(colour.x, 0.699f, 1e-6f);
    EXPECT_NEAR(colour.y, 0.001f, 1e-6f);
    EXPECT_NEAR(colour.z, 0.401f, 1e-6f);
    EXPECT_EQ(colour.w, 1.0f);
    // These two values straddle the point where the direction flips: 0.4988 still goes up, to
    // 0.9978, and 0.4989 already goes down, to -0.0001. The slightly negative result is expected,
    // so the colour is not clamped at 0.
    const float edge[3] = {0.4988f, 0.4989f, 0.0f};
    const tvect::V4<float> atEdge = tegl::Widget_LibName::ContrastColour(edge);
    EXPECT_NEAR(atEdge.x, 0.9978f, 1e-6f);
    EXPECT_NEAR(atEdge.y, -0.0001f, 1e-6f);
}

// An eye at the origin looking down -z whose unit of the overlay is one scene unit at depth
// 100: field of view 90 degrees, 200 x 200 units (and pixels).
tegl::VisibilityInput EyeAtOrigin(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // At 90 degrees the half width seen at depth 100 is 100 * tan(45) = 100, so x and y from -100
    // to 100 fill the 200 overlay units. A point (x, y, -100) then lands at (100 + x, 100 - y),
    // because overlay y grows downwards. Pixels and units are equal, so no UI scale enters the
    // expected numbers.
    tegl::VisibilityInput in;
    in.box = {x0, y0, z0, x1, y1, z1};
    in.fieldOfView = std::numbers::pi_v<float> / 2.0f;
    in.pixels[0] = in.pixels[1] = in.units[0] = in.units[1] = 200.0f;
    in.nearPlane = 0.1f;
    in.farPlane = 1000.0f;
    return in;
}

TEST(SceneStatus, SceneVisibilityFollowsTheShrunkBox)
{
    struct Case {
        const char* what;
        tegl::VisibilityInput in;
        int32_t state;
    };
    // An infinite first minimum stands for a box that holds no geometry.
    const double inf = std::numeric_limits<double>::infinity();
    // Shrunk by 0.7 the box spans 6 by 8 units at depth 100: a diagonal of 10.
    const double w = 6.0 / 0.7 / 2.0, h = 8.0 / 0.7 / 2.0;
    // The diagonal cases sit on both sides of the limit of 10. A factor of 1.0001 gives about
    // 10.001 after shrinking, just clear of rounding, and 0.99 gives 9.9. The case behind the eye
    // has positive z because the view looks down -z. In the last case x runs from 0 to 160 and
    // shrinks about its middle, 80, to 24 to 136, so the stretch from 24 to 100 is still inside
    // the view.
    const Case cases[] = {
        {"empty", EyeAtOrigin(inf, 0, 0, 0, 0, 0), Widget_SceneNotVisible::NoGeometry},
        {"large in front", EyeAtOrigin(-50, -50, -101, 50, 50, -99), Widget_SceneNotVisible::InView},
        {"diagonal 10", EyeAtOrigin(-w * 1.0001, -h * 1.0001, -100, w * 1.0001, h * 1.0001, -100),
         Widget_SceneNotVisible::InView},
        {"diagonal 9.9", EyeAtOrigin(-w * 0.99, -h * 0.99, -100, w * 0.99, h * 0.99, -100),
         Widget_SceneNotVisible::ZoomedOut},
        {"behind the eye", EyeAtOrigin(-1, -1, 10, 1, 1, 12), Widget_SceneNotVisible::BehindCamera},
        {"left of the view", EyeAtOrigin(-1000, -1, -101, -900, 1, -99), Widget_SceneNotVisible::OutsideView},
        // Half outside, but its middle 70% is still in sight.
        {"half outside", EyeAtOrigin(0, -10, -100, 160, 10, -100), Widget_SceneNotVisible::InView},
    };
    for (const Case& c : cases) EXPECT_EQ(tegl::SceneVisibility(c.in).state, c.state) << c.what;
}

TEST(SceneStatus, AnchorsAreTheRingsCentreAndTheProjectedCentreOutside)
{
    // The box is 2 by 2 units, far below the diagonal limit, and centred on (20, -20, -100). Its
    // anchor is therefore (100 + 20, 100 + 20).
    const tegl::Visibility tiny = tegl::SceneVisibility(EyeAtOrigin(19, -21, -100, 21, -19, -100));
    ASSERT_EQ(tiny.state, Widget_SceneNotVisible::ZoomedOut);
    EXPECT_NEAR(tiny.anchor.x, 120.0f, 1e-3f);
    EXPECT_NEAR(tiny.anchor.y, 120.0f, 1e-3f);
    // The centre is (-950, 20, -100), so the anchor is (-850, 80). It is not clamped to the view's
    // edge: callers get a position outside the view and have to expect negative coordinates.
    const tegl::Visibility left = tegl::SceneVisibility(EyeAtOrigin(-1000, 10, -101, -900, 30, -99));
    ASSERT_EQ(left.state, Widget_SceneNotVisible::OutsideView);
    EXPECT_NEAR(left.anchor.x, 100.0f - 950.0f, 1e-2f);
    EXPECT_NEAR(left.anchor.y, 100.0f - 20.0f, 1e-2f);
    // A centre behind the eye has no usable projection, so hasAnchor must be checked before the
    // anchor is used.
    const tegl::Visibility behind = tegl::SceneVisibility(EyeAtOrigin(-1, -1, 10, 1, 1, 12));
    EXPECT_FALSE(behind.hasAnchor);
}

TEST(SceneStatus, HintsOfTheStatesThatTakeAnId)
{
    // States without a hint return an empty string rather than null, so the result can be compared
    // or copied without a null check.
    EXPECT_STREQ(Widget_SceneNotVisible::HintOf(Widget_SceneNotVisible::InView), "");
    EXPECT_STREQ(Widget_SceneNotVisible::HintOf(Widget_SceneNotVisible::NoGeometry), "");
    EXPECT_STREQ(Widget_SceneNotVisible::HintOf(Widget_SceneNotVisible::ZoomedOut),
                 "Scene is extremely zoomed-out.\nClick on the button to fit scene to the view.");
    // The defaults matter to the visibility cases above, whose box sizes are worked out from a
    // shrink factor of 0.7 and a smallest diagonal of 10. Changing either default means
    // recomputing those boxes.
    const Widget_SceneNotVisible sign;
    EXPECT_EQ(sign.shrinkFactor, 0.7f);
    EXPECT_EQ(sign.minDiagonal, 10.0f);
    ASSERT_EQ(sign.ringPulse.keys.size(), 3u);
    EXPECT_EQ(sign.ringPulse.keys[1].value, 0.5f);
    EXPECT_EQ(sign.arrowPulse.playMode, tegl::kPlayLoop);
}

TEST(SceneStatus, ArrowLabelTurnsWithTheArrowAndStaysReadable)
{
    // Pointing right: the text starts at the origin plus (0, 6).
    const tvect::Transformf right = tegl::LabelTransform(0.0f, 0.0f, {100.0f, 50.0f});
    const tvect::V3f p = right.Apply({0, 0, 0});
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 56.0f, 1e-4f);
    // Turned by 90 degrees, the text's x axis runs down.
    const tvect::Transformf down = tegl::LabelTransform(0.0f, std::numbers::pi_v<float> / 2.0f, {0.0f, 0.0f});
    // The 6 unit offset turns together with the text: (0, 6) becomes (-6, 0), and 10 units along
    // the text become 10 units down, which gives (-6, 10).
    const tvect::V3f q = down.Apply({10, 0, 0});
    EXPECT_NEAR(q.x, -6.0f, 1e-4f);
    EXPECT_NEAR(q.y, 10.0f, 1e-4f);
}

// Fixture for the tests that need a view and a scene. It saves the installed scene commands and
// puts them back afterwards, because tests replace them with lambdas that capture their own locals
// by reference; such a lambda must not be called once its test has returned.
class SceneStatusView : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        // The base set-up can skip or fail, and the lines below need the view it creates.
        if (IsSkipped() || HasFatalFailure()) return;
        commandsBefore = tegl::InstalledSceneCommands();
        // Several tests call OnSelfEvent directly without adding the widget to a frame first, so
        // its registry is set here.
        libName().registry = &view->registry;
        view->registry.ownerView = view.get();
        mode.showOverlays = true;
    }
    void TearDown() override
    {
        tegl::InstalledSceneCommands() = commandsBefore;
        MeshView::TearDown();
    }
    tegl::Widget_LibName& libName() { return view->WidgetSet().libName; }
    // Gives the scene a coordinate conversion with the given orientation. The pointer is returned
    // so that a test can read back what the clicks made of it.
    t3d::CoordConversion* AddConversion(int16_t orient)
    {
        auto* conversion = new t3d::CoordConversion;
        conversion->orient = orient;
        scene->AddComponent(conversion);
        return conversion;
    }
    // A self event names the control that was clicked by the control's address. The value is
    // meaningful only for the very widget object held by the view, not for a copy of it.
    uint64_t ValueOf(const tgl::Widget& widget) { return reinterpret_cast<uintptr_t>(&widget); }

    tegl::SceneCommands commandsBefore;
    tsltest::SelfEventInterface ui;
};

TEST_F(SceneStatusView, OrientVisitsTheOtherFiveThenComesBackAndPostsFitBeforeChange)
{
    // The cycle state is reached through a static accessor and so outlives a single widget. It is
    // reset here so that the cycle starts from this conversion's orientation.
    tegl::Widget_LibName::Cycle() = {};
    t3d::CoordConversion* conversion = AddConversion(1);
    std::vector<int16_t> seen;
    for (int click = 0; click < 7; ++click) {
        libName().OnSelfEvent(ValueOf(libName().orientButton));
        seen.push_back(conversion->orient);
    }
    // Starting from 1, the clicks go through 0, 2, 3, 4 and 5, passing over 1 because it was
    // already seen. The sixth click returns to 1 and the seventh starts the round again at 0.
    EXPECT_EQ(seen, (std::vector<int16_t>{0, 2, 3, 4, 5, 1, 0}));
    const std::vector<std::string> names = ui.Names();
    // Seven clicks post two events each, the camera fit ahead of the value change.
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "camera_fitToAll");
    EXPECT_EQ(names[1], "itemValueBasicChanged");
}

TEST_F(SceneStatusView, OrientWithoutACoordinateConversionDoesNothing)
{
    libName().OnSelfEvent(ValueOf(libName().orientButton));
    // Without a conversion not even the camera fit is posted.
    EXPECT_TRUE(ui.Names().empty());
}

TEST_F(SceneStatusView, RenameAsksForTheNameAndPostsTheChangeOnlyOnOk)
{
    scene->SetName("Chair");
    std::string asked;
    bool answer = false;
    int checks = 0;
    // The last argument works both ways: it comes in holding the current name and goes out holding
    // the typed one. The lambda writes "Table" even when it answers false, which shows that the
    // return value alone decides whether the text is used.
    tegl::InstalledSceneCommands().askText = [&](const std::string& title, const std::string& prompt1,
                                                 const std::string& prompt2, std::string& text) {
        asked = title + "|" + prompt1 + "|" + prompt2 + "|" + text;
        text = "Table";
        return answer;
    };
    tegl::InstalledSceneCommands().checkObjectName = [&] { ++checks; };
    libName().OnSelfEvent(ValueOf(libName().nameEdit));
    // The two adjacent bars show that the first prompt is empty; the label is passed as the
    // second.
    EXPECT_EQ(asked, "Set Object Name||Object Name|Chair");
    EXPECT_EQ(scene->GetName(), "Chair");
    EXPECT_TRUE(ui.Names().empty());
    EXPECT_EQ(checks, 0);

    // The lambda captured this flag by reference, so the same installed command now answers OK.
    // The name check runs once and a single event is posted, both only for the accepted name.
    answer = true;
    libName().OnSelfEvent(ValueOf(libName().nameEdit));
    EXPECT_EQ(scene->GetName(), "Table");
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ui.Names(), std::vector<std::string>{"itemValueBasicChanged"});
}

TEST_F(SceneStatusView, NameLineTellsTheModeAndDisablesTheBoxInUpdateMode)
{
    scene->SetSelected(true);
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(libName());
    EXPECT_EQ(libName().modeLine, "[Import Mode]");
    EXPECT_FALSE(libName().nameEdit.disabled);
    EXPECT_EQ(libName().nameEdit.helpText, "Set Object Name");
    EXPECT_NE(libName().passFlags, 0u);

    // A source scene switches the line from import to update mode, and the name can then no longer
    // be edited.
    te3d::Scene library;
    scene->sourceScene = &library;
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(libName());
    EXPECT_EQ(libName().modeLine, "[Update Mode]");
    EXPECT_TRUE(libName().nameEdit.disabled);
    // The library is a local that is destroyed at the end of the test body, while the scene lives
    // on in the fixture. The pointer has to be cleared before then.
    scene->sourceScene = nullptr;

    page.showModelInfo = false;
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(libName());
    EXPECT_EQ(libName().passFlags, 0u);
}

TEST_F(SceneStatusView, OpenButtonRunsTheOpenCommandAndNothingElseDoes)
{
    int opened = 0;
    tegl::InstalledSceneCommands().openModelFile = [&] { ++opened; };
    tegl::Widget_Scene& widget = view->WidgetSet().scene;
    // OnSelfEvent receives events for all of the widget's controls, so another button's address
    // must not run the open command.
    widget.OnSelfEvent(ValueOf(widget.paintButton));
    EXPECT_EQ(opened, 0);
    widget.OnSelfEvent(ValueOf(widget.openButton));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(widget.openButton.label, "Open 3D Model");
}

TEST_F(SceneStatusView, AClickOnTheSignFitsTheCameraOverSixTenthsOfASecond)
{
    Widget_SceneNotVisible& sign = view->WidgetSet().sceneNotVisible;
    sign.registry = &view->registry;
    t3d::Locator* placement = AddLocator(*scene);
    AddMesh(*placement, {nullptr}, [](t3d::MeshData& data) { data.AddBox({-50, -0.5, -0.5}, {-49, 0.5, 0.5}, 0); });
    Capture();  // the clip planes and transforms of a frame
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(sign);
    EXPECT_EQ(sign.state, Widget_SceneNotVisible::OutsideView);
    EXPECT_EQ(sign.idCount, 1u);
    EXPECT_EQ(sign.passFlags, tegl::PassFlag(tegl::kPassOverlay));
    EXPECT_EQ(sign.hint, Widget_SceneNotVisible::HintOf(Widget_SceneNotVisible::OutsideView));
    EXPECT_LT(sign.hintAnchor.x, 0.0f) << "the projected centre lies left of the view";

    // The count is compared with its value before the click, since earlier frames may have made
    // requests of their own.
    const uint32_t requests = view->registry.animationRequests;
    EXPECT_TRUE(sign.OnClick());
    EXPECT_EQ(view->registry.animationRequests, requests + 1) << "a flight, not a jump";
    ASSERT_EQ(view->animation.keys.size(), 2u);
    EXPECT_NEAR(view->animation.keys.back().time, 0.6f, 1e-6f);

    // The first flight's keys are removed, so an empty list below proves that a click without an
    // active scene added none.
    view->animation = {};
    vulkan->SetActiveScene(nullptr);
    EXPECT_FALSE(sign.OnClick());
    EXPECT_TRUE(view->animation.keys.empty());
}

TEST_F(SceneStatusView, TestValuesOnlyAtDebugLevelFourTheSecondTwentyFiveBelow)
{
    tegl::Widget_Scene& widget = view->WidgetSet().scene;
    widget.registry = &view->registry;
    // Looks for the child by address among the widgets registered in the current frame.
    auto listed = [&](const tgl::Widget& child) {
        const auto& all = view->registry.registered;
        return std::find(all.begin(), all.end(), &child) != all.end();
    };
    tegl::EditorViewSettings().debugLevel = 3;
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(widget);
    EXPECT_FALSE(listed(widget.upVectorPopUp));
    tegl::EditorViewSettings().debugLevel = 4;
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(widget);
    ASSERT_TRUE(listed(widget.upVectorPopUp));
    ASSERT_TRUE(listed(widget.origoPopUp));
    // Rectangles are left, top, right, bottom. Both pop-ups are 130 wide and 25 high, and the
    // second starts at 95, where the first ends.
    EXPECT_EQ(widget.upVectorPopUp.rect, (std::array<float, 4>{5, 70, 135, 95}));
    EXPECT_EQ(widget.origoPopUp.rect, (std::array<float, 4>{5, 95, 135, 120}));
    EXPECT_EQ(widget.passFlags, 0u) << "no debug note, no box";

    // The pop-ups offer the test values' choices in value order and store the chosen one in
    // the page; their clicks never reach the widget's own event.
    EXPECT_EQ(widget.upVectorPopUp.choices.size(), 5u);
    EXPECT_EQ(widget.upVectorPopUp.choices[2], "Front / Back");
    EXPECT_EQ(widget.origoPopUp.choices, (std::vector<std::string>{"Disabled", "Snap points"}));
    widget.OnSelfEvent(ValueOf(widget.upVectorPopUp));
    EXPECT_EQ(page.test_upVectorMode, 0);
    // A choice arrives as a command name built from its index; choice 3 is stored in the page as
    // the value 3.
    widget.upVectorPopUp.ApplyChoice(tegl::Widget_UIPopUp::CommandName(3));
    EXPECT_EQ(page.test_upVectorMode, 3);
    widget.origoPopUp.ApplyChoice(tegl::Widget_UIPopUp::CommandName(1));
    EXPECT_EQ(page.test_origoHighlightMode, 1);
    widget.origoPopUp.ApplyChoice("");
    EXPECT_EQ(page.test_origoHighlightMode, 1) << "a dismissed menu changes nothing";
}

TEST_F(SceneStatusView, TheDebugNoteAndTheBoxAskForTheirPasses)
{
    tegl::Widget_Scene& widget = view->WidgetSet().scene;
    widget.registry = &view->registry;
    // Runs a fresh frame on every call, so the flags reflect the page, scene and mode settings at
    // that moment.
    auto flags = [&] {
        view->registry.StartFrame(view.get(), &page, 0, false, false);
        view->registry.Add(widget);
        return widget.passFlags;
    };
    EXPECT_EQ(flags(), 0u);
    page.debug_3DMultiDraw = 4;
    EXPECT_EQ(flags(), tegl::PassFlag(tegl::kPassOverlay));
    // Multi-draw goes back to its resting value so that the overlay pass cannot hide the box's own
    // result. The box needs both its scene switch and a mode that draws wire.
    page.debug_3DMultiDraw = 1;
    scene->showBoundingBox = true;
    EXPECT_EQ(flags(), 0u) << "a display mode without wire draws no box";
    mode.drawWire = true;
    EXPECT_EQ(flags(), tegl::PassFlag(tegl::kPassGuides3D));
}

// A click on a control reaches its widget's OnSelfEvent through a posted "widget_self"
// event that the page delivers on the UI thread: the open button runs the open command,
// the name box asks for the name.
TEST_F(SceneStatusView, ClicksReachTheCommandsThroughTheDeliveredEvent)
{
    int opened = 0, asked = 0;
    tegl::InstalledSceneCommands().openModelFile = [&] { ++opened; };
    tegl::InstalledSceneCommands().askText = [&](const std::string&, const std::string&, const std::string&,
                                                 std::string&) {
        ++asked;
        // Answering false cancels the rename, so the test only counts how often the name is asked
        // for.
        return false;
    };
    tegl::TVViewWidgets& set = view->WidgetSet();
    vulkan->SetActiveScene(nullptr);
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(set.scene);
    // OnClick only posts the event. The command runs inside DeliverAll, so the counter is still 0
    // between the two calls.
    EXPECT_TRUE(set.scene.openButton.OnClick());
    EXPECT_EQ(opened, 0) << "not before the page delivers the event";
    ui.DeliverAll();
    EXPECT_EQ(opened, 1);

    vulkan->SetActiveScene(scene.get());
    scene->SetSelected(true);
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(set.libName);
    EXPECT_TRUE(set.libName.nameEdit.OnClick());
    ui.DeliverAll();
    EXPECT_EQ(asked, 1);

    // In update mode the box ignores the click.
    te3d::Scene library;
    scene->sourceScene = &library;
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.Add(set.libName);
    // A disabled box returns false and posts nothing, so the delivery that follows leaves the
    // count at 1.
    EXPECT_FALSE(set.libName.nameEdit.OnClick());
    ui.DeliverAll();
    EXPECT_EQ(asked, 1);
    scene->sourceScene = nullptr;
}

}  // namespace
