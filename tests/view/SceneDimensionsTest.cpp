// The scene dimensions widget: when it takes part in a frame, its label texts in the host's
// length unit and their opacity, the rule that keeps a label upright, the up axis that the
// face buttons and sliders choose (also after a rescale), the rescale through the number
// box with its refusals, and the lines and labels drawn over a box scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/BoxFaces.h"
#include "platform/dg/DGUnits.h"
#include "t3d/CoordConversion.h"
#include "tests/view/MeshViewFixture.h"
#include "tests/view/SelfEventInterface.h"
#include "view/SceneCommands.h"
#include "view/SceneDimensionsWidget.h"
#include "view/WidgetSelfEvent.h"

namespace {

using tegl::Widget_SceneDimensions;
using tsltest::Frame;
using tsltest::Rgba;

// Keeps the "widget_self" records for a later delivery and the titles of the alerts shown.
class DimensionsInterface : public tsltest::SelfEventInterface {
public:
    int16_t Alert(tutil::AlertKind, const std::string& title, const std::string&, const std::string&,
                  const std::string&, const std::string&, const std::string&) override
    {
        alerts.push_back(title);
        return 0;
    }
    std::vector<std::string> NamesBesidesSelf()
    {
        std::vector<std::string> names;
        for (const tsltest::RecordedEvent& event : Take())
            if (event.name != tegl::kWidgetSelfEventName) names.push_back(event.name);
        return names;
    }
    std::vector<std::string> alerts;
};

// The camera at the eye looking at the target, +z up on the screen.
tvect::Transformf LookFrom(tvect::V3f eye, tvect::V3f target)
{
    const tvect::V3f back = (eye - target) / (eye - target).Length();
    tvect::V3f right = tvect::V3f{0, 0, 1}.Cross(back);
    right = right / right.Length();
    const tvect::V3f up = back.Cross(right);
    tvect::Transformf t;
    t.m = {{right.x, up.x, back.x, right.y, up.y, back.y, right.z, up.z, back.z}};
    t.t = eye;
    return t;
}

class SceneDimensions : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        commandsBefore = tegl::InstalledSceneCommands();
        mode.showOverlays = true;
        tegl::EditorViewSettings().debugLevel = 0;
        dg::SetWorkingUnits({DG_UNIT_M, 3, u'.'});
        view->Resize(kWidth, kHeight);
        view->ownCamera.transform = LookFrom({3.5f, -3.5f, 2.5f}, {0.0f, 0.0f, 0.0f});
        view->pointerInside = 1;
        view->mouse.currentPosition[0] = view->mouse.currentPosition[1] = 2.0f;
        // The box 1 wide (x), 1.2 deep (y) and 2 high (z), its minimum corner towards the eye.
        placement = AddLocator(*scene);
        AddMesh(*placement, {AddMaterial(0.8f, 0.8f, 0.8f)}, [](t3d::MeshData& data) {
            data.AddBox({-0.5, -0.6, -1.0}, {0.5, 0.6, 1.0}, 0);
        });
        scene->SetSelected(true);
        widget().registry = &view->registry;
        view->registry.ownerView = view.get();
        // The page the widget's events name as their sender.
        view->registry.StartFrame(view.get(), &page, 0, false, false);
    }
    void TearDown() override
    {
        tegl::InstalledSceneCommands() = commandsBefore;
        dg::SetWorkingUnits({});
        MeshView::TearDown();
    }
    Widget_SceneDimensions& widget() { return view->WidgetSet().sceneDimensions; }
    Frame Shot()
    {
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        EXPECT_EQ(picture.width, kWidth);
        return Frame{picture.width, picture.height, picture.pixels};
    }
    // One registration of the widget alone, after a frame set the view's transforms.
    bool RegisterAlone()
    {
        view->registry.StartFrame(view.get(), &page, 0, false, false);
        view->registry.Add(widget());
        return Listed(widget().heightLabel);
    }
    bool Listed(const tgl::Widget& child) const
    {
        const auto& all = view->registry.registered;
        return std::find(all.begin(), all.end(), &child) != all.end();
    }
    t3d::CoordConversion* AddConversion(int16_t orient, double scale = 1.0)
    {
        auto* conversion = new t3d::CoordConversion;
        conversion->orient = orient;
        conversion->scale = scale;
        scene->AddComponent(conversion);
        return conversion;
    }
    static uint64_t ValueOf(const tgl::Widget& child) { return reinterpret_cast<uintptr_t>(&child); }
    // The number box answers with the number (true) or cancels (false) and records its call.
    void AnswerNumber(bool ok, double number)
    {
        tegl::InstalledSceneCommands().askNumber = [this, ok, number](const std::string& title,
                                                                      const std::string& prompt1,
                                                                      const std::string& prompt2, double& value) {
            asked.push_back(title + "|" + prompt1 + "|" + prompt2);
            offered.push_back(value);
            if (ok) value = number;
            return ok;
        };
    }

    static constexpr uint32_t kWidth = 640, kHeight = 480;
    t3d::Locator* placement = nullptr;
    tegl::SceneCommands commandsBefore;
    DimensionsInterface ui;
    std::vector<std::string> asked;
    std::vector<double> offered;
};

TEST_F(SceneDimensions, TakesPartOnlyWithOverlaysASelectedSceneAndAnActiveView)
{
    struct Case {
        const char* what;
        bool overlays, selected;
        int32_t pointerInside, mouseState;
        bool registered;
    };
    const Case cases[] = {
        {"all there", true, true, 1, 0, true},
        {"mode without overlays", false, true, 1, 0, false},
        {"scene not selected", true, false, 1, 0, false},
        {"passive view", true, true, 0, 0, false},
        {"a drag from another control", true, true, 1, 2, false},
    };
    Shot();
    for (const Case& c : cases) {
        mode.showOverlays = c.overlays;
        scene->SetSelected(c.selected);
        view->pointerInside = c.pointerInside;
        view->mouseState = c.mouseState;
        Shot();
        EXPECT_EQ(RegisterAlone(), c.registered) << c.what;
        EXPECT_EQ(widget().passFlags != 0, c.registered) << c.what;
    }
    view->mouseState = 0;
    vulkan->SetActiveScene(nullptr);
    EXPECT_FALSE(RegisterAlone()) << "no active scene";
}

TEST_F(SceneDimensions, LabelsWriteTheLengthsInTheHostsUnit)
{
    struct Case {
        DGUnitData unit;
        std::string height, y, x;
    };
    const Case cases[] = {
        {{DG_UNIT_M, 3, u'.'}, "Height = 2.000 m", "1.200 m", "1.000 m"},
        {{DG_UNIT_MM, 0, u'.'}, "Height = 2000 mm", "1200 mm", "1000 mm"},
        {{DG_UNIT_CM, 1, u','}, "Height = 200,0 cm", "120,0 cm", "100,0 cm"},
    };
    for (const Case& c : cases) {
        dg::SetWorkingUnits(c.unit);
        Shot();
        ASSERT_TRUE(RegisterAlone());
        EXPECT_EQ(widget().heightLabel.text, c.height);
        EXPECT_EQ(widget().yLabel.text, c.y);
        EXPECT_EQ(widget().xLabel.text, c.x);
    }
}

TEST_F(SceneDimensions, LabelsFadeWithTheirLinesAndTheHeightLosesItsPrefixWhenShort)
{
    Shot();
    ASSERT_TRUE(RegisterAlone());
    for (const tegl::Widget_UIEditBox* label : widget().Labels())
        EXPECT_FLOAT_EQ(label->opacity, 0.8f) << label->text << ": its line is long";

    // Straight down -z the height line is a point: no room for the prefix, nor for the text.
    view->ownCamera.transform = LookFrom({0.001f, -0.001f, 6.0f}, {0.0f, 0.0f, 0.0f});
    Shot();
    ASSERT_TRUE(RegisterAlone());
    EXPECT_EQ(widget().heightLabel.text, "2.000 m");
    EXPECT_FLOAT_EQ(widget().heightLabel.opacity, 0.0f);
    EXPECT_FLOAT_EQ(widget().xLabel.opacity, 0.8f);

    // Along the y axis the y line is a point: the label fades out; the height stays whole.
    view->ownCamera.transform = LookFrom({0.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Shot();
    ASSERT_TRUE(RegisterAlone());
    EXPECT_FLOAT_EQ(widget().yLabel.opacity, 0.0f);
    EXPECT_EQ(widget().heightLabel.text, "Height = 2.000 m");
    EXPECT_FLOAT_EQ(widget().heightLabel.opacity, 0.8f);
}

TEST_F(SceneDimensions, ALabelStaysUprightFromMinusNinetyToOneHundredTenDegrees)
{
    struct Case {
        float angle;  // of the line on the screen, counter-clockwise
        bool turnedOver;
    };
    const Case cases[] = {
        {0.0f, false},    {1.0f, false},   {-1.0f, false}, {-1.5707f, false}, {1.9198f, false},
        {-1.5709f, true}, {1.9200f, true}, {2.5f, true},   {-2.5f, true},     {std::numbers::pi_v<float>, true},
    };
    const tvect::V2f p0{300.0f, 300.0f};
    const float width = 40.0f, height = 14.0f;
    for (const Case& c : cases) {
        const tvect::V2f p1 = p0 + tvect::V2f{std::cos(c.angle), -std::sin(c.angle)} * 200.0f;
        const tegl::DimensionLabelPlacement placed = tegl::PlaceDimensionLabel(p0, p1, width, height);
        EXPECT_EQ(placed.turnedOver, c.turnedOver) << c.angle;
        const float expected = c.turnedOver ? c.angle + std::numbers::pi_v<float> : c.angle;
        EXPECT_NEAR(placed.angle, expected, 1e-4f) << c.angle;
        // The anchor sits so that the text is centred on the line.
        const tvect::V2f u = (p1 - p0) / 200.0f;
        EXPECT_NEAR((placed.anchor - (p0 + u * 80.0f)).Length(), 0.0f, 1e-3f) << c.angle;
        // Upright: 4 off the line on its normal; turned over: along by the width and the height less 4 off.
        const tvect::V2f n{u.y, -u.x};
        const tvect::V2f offset = c.turnedOver ? u * width + n * (height - 4.0f) : n * 4.0f;
        EXPECT_NEAR((placed.offset - offset).Length(), 0.0f, 1e-3f) << c.angle;
    }
    // A turned-over label reads from its far end: its left end maps onto anchor + offset.
    const tegl::DimensionLabelPlacement over = tegl::PlaceDimensionLabel(p0, {100.0f, 300.0f}, width, height);
    const tvect::V3f left = tegl::DimensionLabelTransform(over).Apply({over.anchor.x, over.anchor.y, 0.0f});
    EXPECT_NEAR(left.x, over.anchor.x + over.offset.x, 1e-3f);
    EXPECT_NEAR(left.y, over.anchor.y + over.offset.y, 1e-3f);
}

TEST_F(SceneDimensions, FaceButtonsTurnTheirFaceUpAndTheTopHasNone)
{
    struct Case {
        uint32_t face;
        int16_t from, to;
    };
    const Case cases[] = {
        {tgeom::kFaceBottom, 0, 3}, {tgeom::kFaceBottom, 3, 0}, {tgeom::kFaceFront, 0, 4},
        {tgeom::kFaceRight, 0, 5},  {tgeom::kFaceLeft, 0, 2},   {tgeom::kFaceBack, 0, 1},
    };
    t3d::CoordConversion* conversion = AddConversion(0);
    for (const Case& c : cases) {
        conversion->orient = c.from;
        widget().OnSelfEvent(ValueOf(widget().faceButtons[c.face]));
        EXPECT_EQ(conversion->orient, c.to) << "face " << c.face << " from " << c.from;
        EXPECT_EQ(ui.NamesBesidesSelf(), std::vector<std::string>{"camera_fitToAll"}) << "face " << c.face;
    }

    page.test_upVectorMode = tegl::kUpVectorTimeDependent;
    Shot();
    ASSERT_TRUE(RegisterAlone());
    for (uint32_t face = 0; face < tgeom::kBoxFaceCount; ++face)
        EXPECT_EQ(Listed(widget().faceButtons[face]), face != tgeom::kFaceTop) << "face " << face;
    EXPECT_EQ(widget().faceButtons[tgeom::kFaceBottom].helpText, "Set Bottom to UP (turn it upside-down)");
    page.test_upVectorMode = tegl::kUpVectorDisabled;
    Shot();
    ASSERT_TRUE(RegisterAlone());
    EXPECT_FALSE(Listed(widget().faceButtons[tgeom::kFaceBottom])) << "only in the time-dependent test mode";
}

TEST_F(SceneDimensions, TheUpAxisFollowsTheRotationAloneSoButtonsWorkAfterARescale)
{
    AnswerNumber(true, 4.0);  // the height of 2 becomes 4
    t3d::CoordConversion* conversion = AddConversion(0);
    widget().OnSelfEvent(ValueOf(widget().heightLabel));
    ASSERT_DOUBLE_EQ(conversion->scale, 2.0);
    ui.Take();
    // Each turn starts from the previous one, as a conversion of scale 1 turns.
    t3d::CoordConversion reference;
    for (const uint32_t face : {tgeom::kFaceBottom, tgeom::kFaceFront, tgeom::kFaceRight, tgeom::kFaceBack}) {
        reference.orient = tegl::UpAxisAfterTurn(reference, tgeom::BoxFaceDirection(face));
        widget().OnSelfEvent(ValueOf(widget().faceButtons[face]));
        EXPECT_EQ(conversion->orient, reference.orient) << "face " << face;
        if (face == tgeom::kFaceBottom) {
            EXPECT_EQ(conversion->orient, 3);
        }
    }
    // A conversion scaled by 100 turns as the same one unscaled.
    t3d::CoordConversion unscaled, big;
    unscaled.orient = big.orient = 1;
    big.scale = 100.0;
    for (uint32_t face = 0; face < tgeom::kBoxFaceCount; ++face)
        EXPECT_EQ(tegl::UpAxisAfterTurn(big, tgeom::BoxFaceDirection(face)),
                  tegl::UpAxisAfterTurn(unscaled, tgeom::BoxFaceDirection(face)))
            << "face " << face;
    EXPECT_NE(tegl::UpAxisAfterTurn(big, {0.0f, 0.0f, -1.0f}), 1) << "the bottom turns";
    EXPECT_EQ(tegl::UpAxisAfterTurn(big, {0.5f, 0.5f, 0.0f}), 1) << "no axis within 0.9: the code stays";
}

TEST_F(SceneDimensions, SlidersReverseOrTurnTheAxisOncePerDrag)
{
    t3d::CoordConversion* conversion = AddConversion(0);
    struct Case {
        const char* what;
        int16_t from;
        int32_t slider;  // 0 height, 1 y, 2 x
        int16_t to;
    };
    const Case cases[] = {
        {"height from 0", 0, 0, 3}, {"height from 3", 3, 0, 0}, {"height from 4", 4, 0, 1},
        {"height from 2", 2, 0, 5}, {"y from 0", 0, 1, 1},      {"x from 0", 0, 2, 2},
    };
    for (const Case& c : cases) {
        conversion->orient = c.from;
        view->mouse.action = 4;  // a click
        widget().OnChildAction(widget().Sliders()[c.slider], 0, 0);
        ui.DeliverAll();
        EXPECT_EQ(conversion->orient, c.to) << c.what;
        EXPECT_TRUE(ui.NamesBesidesSelf().empty()) << c.what << ": a slider fits no camera";
    }

    // A drag: its start turns the axis, its steps and its end do not.
    conversion->orient = 0;
    view->mouse.action = 2;
    for (const int32_t phase : {0, 1, 1, 1, 2}) {
        view->mouse.phase = phase;
        widget().OnChildAction(&widget().heightSlider, 0, 0);
    }
    EXPECT_EQ(ui.records.size(), 1u);
    ui.DeliverAll();
    EXPECT_EQ(conversion->orient, 3);
}

TEST_F(SceneDimensions, ALabelRescalesTheSceneToTheTypedLength)
{
    // The lengths as the scene shows them, its conversion's scale of 1.5 in them.
    struct Case {
        const tgl::Widget* label;
        std::string asked;
        double current;
    };
    const Case cases[] = {
        {&widget().heightLabel, "Re-Scale Object||Set Height", 3.0},
        {&widget().xLabel, "Re-Scale Object||Set Dimension 1", 1.5},
        {&widget().yLabel, "Re-Scale Object||Set Dimension 2", 1.8},
    };
    for (const Case& c : cases) {
        t3d::CoordConversion* conversion = AddConversion(0, 1.5);
        asked.clear();
        offered.clear();
        AnswerNumber(true, 3.0);
        // The click reaches the rescale through the event the page delivers.
        widget().OnChildAction(const_cast<tgl::Widget*>(c.label), 0, 0);
        EXPECT_TRUE(asked.empty()) << "not before the page delivers the event";
        ui.DeliverAll();
        EXPECT_EQ(asked, std::vector<std::string>{c.asked});
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_NEAR(offered[0], c.current, 1e-6);
        EXPECT_NEAR(conversion->scale, 1.5 * 3.0 / c.current, 1e-9) << c.asked;
        EXPECT_EQ(ui.NamesBesidesSelf(), std::vector<std::string>{"itemValueBasicChanged"});
        scene->RemoveComponent(conversion);  // deletes it
    }

    // The length it has already: the scale stays, the change is posted all the same.
    t3d::CoordConversion* conversion = AddConversion(0);
    AnswerNumber(true, 2.0);
    widget().OnSelfEvent(ValueOf(widget().heightLabel));
    EXPECT_DOUBLE_EQ(conversion->scale, 1.0);
    EXPECT_EQ(ui.NamesBesidesSelf(), std::vector<std::string>{"itemValueBasicChanged"});

    // Cancel: nothing changes, nothing is posted.
    AnswerNumber(false, 9.0);
    widget().OnSelfEvent(ValueOf(widget().heightLabel));
    EXPECT_DOUBLE_EQ(conversion->scale, 1.0);
    EXPECT_TRUE(ui.NamesBesidesSelf().empty());
    EXPECT_TRUE(ui.alerts.empty());
}

TEST_F(SceneDimensions, LengthsOfNoSizeAndFlatScenesAreRefused)
{
    t3d::CoordConversion* conversion = AddConversion(0, 1.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double typed : {0.0, -2.0, nan, inf, -inf}) {
        AnswerNumber(true, typed);
        ui.alerts.clear();
        widget().OnSelfEvent(ValueOf(widget().xLabel));
        EXPECT_DOUBLE_EQ(conversion->scale, 1.5) << typed;
        EXPECT_TRUE(ui.NamesBesidesSelf().empty()) << typed;
        EXPECT_EQ(ui.alerts, std::vector<std::string>{"Re-Scale Object"}) << typed;
    }

    // A flat plate has no height: its label asks nothing and divides by nothing.
    ResetScene();
    placement = AddLocator(*scene);
    AddMesh(*placement, {nullptr}, [](t3d::MeshData& data) {
        data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        for (const auto& p : {tvect::V3<double>{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}) data.AddVertex(p);
        const std::vector<uint32_t> corners{0, 1, 2, 3};
        data.AddPolygon(corners);
    });
    scene->SetSelected(true);
    conversion = AddConversion(0, 1.5);
    asked.clear();
    AnswerNumber(true, 2.0);
    ui.alerts.clear();
    widget().OnSelfEvent(ValueOf(widget().heightLabel));
    EXPECT_TRUE(asked.empty());
    EXPECT_DOUBLE_EQ(conversion->scale, 1.5);
    EXPECT_EQ(ui.alerts, std::vector<std::string>{"Re-Scale Object"});
    EXPECT_TRUE(ui.NamesBesidesSelf().empty());
    // Its other sides still rescale: the side shown 1.5 long becomes 2.
    widget().OnSelfEvent(ValueOf(widget().xLabel));
    EXPECT_DOUBLE_EQ(conversion->scale, 2.0);

    // The rule itself.
    t3d::CoordConversion rule;
    EXPECT_EQ(tegl::RescaleConversion(rule, 0.0, 2.0), tegl::RescaleResult::kNoExtent);
    EXPECT_EQ(tegl::RescaleConversion(rule, nan, 2.0), tegl::RescaleResult::kNoExtent);
    EXPECT_EQ(tegl::RescaleConversion(rule, 1.0, -1.0), tegl::RescaleResult::kBadLength);
    EXPECT_EQ(rule.scale, 1.0);
    EXPECT_EQ(tegl::RescaleConversion(rule, 4.0, 1.0), tegl::RescaleResult::kRescaled);
    EXPECT_EQ(rule.scale, 0.25);
}

TEST_F(SceneDimensions, ToolTipsNameTheSidesTheirBoxesAskFor)
{
    EXPECT_EQ(widget().heightLabel.helpText, "Set Scene Height");
    EXPECT_EQ(widget().xLabel.helpText, "Set Scene Dimension 1");
    EXPECT_EQ(widget().yLabel.helpText, "Set Scene Dimension 2");
    AnswerNumber(false, 0.0);
    AddConversion(0);
    widget().OnSelfEvent(ValueOf(widget().xLabel));
    widget().OnSelfEvent(ValueOf(widget().yLabel));
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Re-Scale Object||Set Dimension 1", "Re-Scale Object||Set Dimension 2"}));
}

// The three lines from the box's minimum corner in light blue over the grey, their labels
// along them; the picture is kept in the test output.
TEST_F(SceneDimensions, LinesAndLabelsShowOverTheBox)
{
    const Frame frame = Shot();
    frame.Save("scene_dimensions");
    const tvect::V2f p0 =
        tvect::V2f{view->ProjectToScreen(widget().minCorner).x, view->ProjectToScreen(widget().minCorner).y} *
        view->uiScale;
    const tvect::V3f top = view->ProjectToScreen(widget().heightEnd) * view->uiScale;
    const auto bluish = [](Rgba p) { return p.b > p.r + 20 && p.b > p.g; };
    // Along the height line, a third of the way up, the line shows.
    const tvect::V2f along = p0 + (tvect::V2f{top.x, top.y} - p0) * 0.3f;
    bool line = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            line = line || bluish(frame.At(static_cast<uint32_t>(along.x + dx), static_cast<uint32_t>(along.y + dy)));
    EXPECT_TRUE(line) << "the height line at " << along.x << ", " << along.y;
    // The height label's text: dark pixels round its anchor.
    const tvect::V2f anchor = widget().heightLabel.anchor * view->uiScale;
    bool text = false;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const int x = static_cast<int>(anchor.x) + dx, y = static_cast<int>(anchor.y) + dy;
            if (x < 0 || y < 0 || x >= int(kWidth) || y >= int(kHeight)) continue;
            const Rgba p = frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            text = text || (p.r < 90 && p.g < 90 && p.b < 90);
        }
    EXPECT_TRUE(text) << "the height label near " << anchor.x << ", " << anchor.y;
    // Far from the box and its lines the view is untouched by them.
    EXPECT_FALSE(bluish(frame.At(kWidth - 20, 20)));
}

}  // namespace
