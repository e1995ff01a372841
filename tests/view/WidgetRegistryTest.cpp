// Registration into id blocks and pass lists, the block lookup, the hover cache and the
// dispatch, with the reading under the cursor set by the test.
#include <gtest/gtest.h>

#include <vector>

#include "tests/view/TestWidget.h"
#include "view/WidgetRegistry.h"

namespace {

using tsltest::TestWidget;

// A frame of the given kind with the widgets registered in order.
void Frame(tegl::WidgetRegistry& registry, bool picking, const std::vector<TestWidget*>& roots)
{
    // The fourth argument makes this a picking frame and the last says the pointer is inside the
    // view. With false there, even a normal frame drops the reading, as the last test shows. Add
    // then runs in the order of roots, which decides the ids.
    registry.StartFrame(nullptr, nullptr, 1000, picking, true);
    for (TestWidget* widget : roots) registry.Add(*widget);
}

// Takes the place of a picking pass. ResetHover has to come with the new id, because answers
// cached for the previous reading would otherwise be returned for this one.
void Read(tegl::WidgetRegistry& registry, uint32_t id, bool exact)
{
    registry.ResetHover();
    registry.hoverId = id;
    registry.hitExact = exact;
}

TEST(WidgetRegistration, AParentKeepsItsBlockAndItsChildrenFollowIt)
{
    tegl::WidgetRegistry registry;
    TestWidget parent(3, 0x200), first(2, 0x200), second(1, 0x200);
    // The children are not handed to Frame: adding the parent brings them in after it.
    parent.children = {&first, &second};
    Frame(registry, false, {&parent});
    ASSERT_EQ(registry.widgets, (std::vector<tgl::Widget*>{&parent, &first, &second}));
    // Ids start at 1 and a block begins where the one before ends: the parent's three ids are 1 to
    // 3, the first child has 4 and 5, the second has 6, and 7 is the next free id.
    EXPECT_EQ(parent.firstId, 1u);
    EXPECT_EQ(first.firstId, 4u);
    EXPECT_EQ(second.firstId, 6u);
    EXPECT_EQ(registry.nextPickId, 7u);
    EXPECT_EQ(parent.registry, &registry);

    // Every id of the blocks names its own widget.
    const std::vector<std::pair<uint32_t, tgl::Widget*>> owners = {{1, &parent}, {3, &parent}, {4, &first},
                                                                   {5, &first},  {6, &second}, {7, nullptr}};
    // The ids include both ends of the longer blocks, where an off-by-one in the lookup would
    // show, and 7, which lies just past the last block and belongs to nobody.
    for (const auto& [id, owner] : owners) {
        Read(registry, id, true);
        EXPECT_EQ(registry.FindHovered(), owner) << id;
    }
}

TEST(WidgetRegistration, NextPickIdStartsAtOneEveryFrame)
{
    tegl::WidgetRegistry registry;
    TestWidget a(4, 0x200), b(2, 0x200);
    Frame(registry, false, {&a, &b});
    EXPECT_EQ(registry.nextPickId, 7u);
    // The reversed order gives b the ids 1 and 2 and a the ids 3 to 6. An id therefore names a
    // widget only within a frame's registration and must not be kept as a lasting identity.
    Frame(registry, true, {&b, &a});
    EXPECT_EQ(b.firstId, 1u);
    EXPECT_EQ(a.firstId, 3u);
    EXPECT_EQ(registry.widgets, (std::vector<tgl::Widget*>{&b, &a}));
}

TEST(WidgetRegistration, ThePickingPassListsWidgetsWithIdsAndOtherFramesWidgetsWithPasses)
{
    tegl::WidgetRegistry registry;
    TestWidget idsOnly(2, 0), passesOnly(0, 0x100), neither(0, 0), last(1, 0x200);
    Frame(registry, true, {&idsOnly, &passesOnly, &neither, &last});
    EXPECT_EQ(registry.widgets, (std::vector<tgl::Widget*>{&idsOnly, &last}));
    // idsOnly holds 1 and 2, and the two widgets without ids take none, so last gets 3.
    EXPECT_EQ(last.firstId, 3u);

    // The same widgets in a normal frame: idsOnly has no pass to draw in and leaves the list, yet
    // still uses up ids 1 and 2. Without that, last would become 1, and an id read in the picking
    // frame would name another widget in the drawn one.
    Frame(registry, false, {&idsOnly, &passesOnly, &neither, &last});
    EXPECT_EQ(registry.widgets, (std::vector<tgl::Widget*>{&passesOnly, &last}));
    // The unlisted widget's ids stay counted.
    EXPECT_EQ(last.firstId, 3u);
    // 0x100 from passesOnly joined with 0x200 from last.
    EXPECT_EQ(registry.passFlagUnion, 0x300u);
}

TEST(WidgetPasses, EachFlagSelectsItsPassNumber)
{
    // The flag of pass n is 1 shifted left by n, so pass 1 has 0x002 and pass 10 has 0x400.
    const std::vector<std::pair<uint32_t, uint32_t>> flagsAndModes = {{0x002, 1}, {0x004, 2}, {0x008, 3}, {0x010, 4},
                                                                      {0x020, 5}, {0x040, 6}, {0x080, 7}, {0x100, 8},
                                                                      {0x200, 9}, {0x400, 10}};
    tegl::WidgetRegistry registry;
    std::vector<std::unique_ptr<TestWidget>> widgets;
    std::vector<TestWidget*> roots;
    for (const auto& [flag, passMode] : flagsAndModes) {
        widgets.push_back(std::make_unique<TestWidget>(0, flag));
        roots.push_back(widgets.back().get());
    }
    Frame(registry, false, roots);
    for (uint32_t passMode = 1; passMode <= 10; ++passMode) {
        // A leftover value: the zeros checked below can only come from DrawPass clearing passState
        // before it calls the widgets.
        registry.passState = 55;
        EXPECT_TRUE(registry.RunsPass(passMode));
        registry.DrawPass(passMode);
    }
    for (size_t i = 0; i < flagsAndModes.size(); ++i) {
        EXPECT_EQ(tegl::PassFlag(flagsAndModes[i].second), flagsAndModes[i].first);
        EXPECT_EQ(widgets[i]->drawnModes, std::vector<uint32_t>{flagsAndModes[i].second}) << i;
        EXPECT_EQ(widgets[i]->passStates, std::vector<uint32_t>{0}) << i;
    }

    // The union of flags is rebuilt with the frame. Only 0x002 is left now, so the overlay pass
    // asked for a moment ago is no longer run.
    Frame(registry, false, {roots[0]});
    EXPECT_TRUE(registry.RunsPass(tegl::kPassSolid));
    EXPECT_FALSE(registry.RunsPass(tegl::kPassOverlay));
}

TEST(WidgetPasses, AWidgetInSeveralPassesDrawsInEachWithThePassStateFreshlyZero)
{
    tegl::WidgetRegistry registry;
    // 0x012 is 0x002 and 0x010 together, passes 1 and 4; the second widget draws in pass 4 alone.
    TestWidget first(0, 0x012), second(0, 0x010);
    // The widgets of a pass may count through it with passState.
    first.onDraw = [](TestWidget& w) { w.registry->passState += 3; };
    second.onDraw = [](TestWidget& w) { w.registry->passState += 1; };
    Frame(registry, false, {&first, &second});
    registry.DrawPass(tegl::kPassSolid);
    registry.DrawPass(tegl::kPassEdges);
    EXPECT_EQ(first.drawnModes, (std::vector<uint32_t>{1, 4}));
    // The 3 that the first widget left in pass 1 is gone when pass 4 begins.
    EXPECT_EQ(first.passStates, (std::vector<uint32_t>{0, 0}));
    // Within pass 4 the state carries on from widget to widget in registration order: the second
    // finds the 3 just added by the first.
    EXPECT_EQ(second.passStates, std::vector<uint32_t>{3});
}

TEST(WidgetLookup, NothingIsFoundInAnEmptyRegistryForTheBackgroundOrWithoutAReading)
{
    tegl::WidgetRegistry registry;
    Frame(registry, false, {});
    for (uint32_t id : {0u, 1u, 5u, 0xFFFFFFFFu}) {
        Read(registry, id, true);
        EXPECT_EQ(registry.FindHovered(), nullptr) << id;
    }
    TestWidget widget(2, 0x200, true);
    Frame(registry, false, {&widget});
    // The widget owns ids 1 and 2, so 3 is the first id beyond its block. All three readings are
    // marked exact, which leaves the id as the only reason for finding nothing.
    for (uint32_t id : {0u, tegl::kNoReading, 3u}) {
        Read(registry, id, true);
        EXPECT_EQ(registry.GetHoveredWidget(), nullptr) << id;
        EXPECT_EQ(registry.HoveredVertex(), tegl::kNoElement) << id;
        EXPECT_EQ(registry.HoveredEdge(), tegl::kNoElement) << id;
        EXPECT_EQ(registry.HoveredPolygon(), tegl::kNoElement) << id;
        EXPECT_FALSE(widget.IsHovered()) << id;
    }
    // The widget is interactive and could have answered, but a reading that finds no widget must
    // not ask one.
    EXPECT_EQ(widget.vertexQuestions, 0);
}

TEST(WidgetLookup, AnIdNearTheCursorHoversOnlyAnInteractiveWidget)
{
    tegl::WidgetRegistry registry;
    TestWidget button(1, 0x200), mesh(4, 0x002, true);
    Frame(registry, false, {&button, &mesh});
    struct Case {
        uint32_t id;
        bool exact;
        tgl::Widget* hovered;
    };
    // The button owns id 1 and the mesh 2 to 5. An exact reading hovers either, while an inexact
    // one hovers only the mesh, which was built as interactive.
    const Case cases[] = {{1, true, &button}, {1, false, nullptr}, {3, true, &mesh}, {3, false, &mesh}};
    for (const Case& c : cases) {
        Read(registry, c.id, c.exact);
        EXPECT_EQ(registry.GetHoveredWidget(), c.hovered) << c.id << " " << c.exact;
        EXPECT_EQ(button.IsHovered(), c.hovered == &button) << c.id << " " << c.exact;
        EXPECT_EQ(mesh.IsHovered(), c.hovered == &mesh) << c.id << " " << c.exact;
    }
}

TEST(WidgetLookup, HoverAnswersAreAskedOncePerReading)
{
    tegl::WidgetRegistry registry;
    TestWidget mesh(4, 0x002, true);
    Frame(registry, false, {&mesh});
    // An inexact reading is enough here because the mesh is interactive.
    Read(registry, 2, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(registry.HoveredVertex(), 7u);
        EXPECT_EQ(registry.HoveredPolygon(), 9u);
    }
    // The distance is stored together with the vertex answer, so it too comes from the single
    // question.
    EXPECT_EQ(registry.hoveredVertexDistance, 2.5f);
    EXPECT_EQ(mesh.vertexQuestions, 1);
    EXPECT_EQ(mesh.polygonQuestions, 1);

    // A new reading asks again.
    mesh.vertex = 8;
    // Without the reset inside Read, the cached 7 would hide the mesh's new answer.
    Read(registry, 3, false);
    EXPECT_EQ(registry.HoveredVertex(), 8u);
    EXPECT_EQ(mesh.vertexQuestions, 2);
}

TEST(WidgetDispatch, PressesClicksAndDragsGoToTheWidgetUnderTheCursor)
{
    tegl::WidgetRegistry registry;
    TestWidget button(1, 0x200), other(1, 0x200);
    // Registered first, other gets id 1 and the button id 2.
    Frame(registry, false, {&other, &button});
    Read(registry, 2, true);
    EXPECT_TRUE(registry.DispatchMouseDown());
    EXPECT_TRUE(registry.DispatchClick());
    EXPECT_TRUE(registry.DispatchDrag());
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(button.drags, 1);
    EXPECT_EQ(other.clicks, 0);

    // The dispatch looks afresh rather than in the cache.
    EXPECT_EQ(registry.GetHoveredWidget(), &button);
    // Set directly, without ResetHover, so the cache still holds the button while the id already
    // names other. The click must follow the id.
    registry.hoverId = 1;
    EXPECT_TRUE(registry.DispatchClick());
    EXPECT_EQ(other.clicks, 1);

    Read(registry, 0, true);
    EXPECT_FALSE(registry.DispatchClick());
    Read(registry, 2, false);  // a button 3 pixels off is no click
    EXPECT_FALSE(registry.DispatchClick());
    EXPECT_EQ(button.clicks, 1);
}

TEST(WidgetRegistryFrame, ANormalFrameForgetsRequestsAndCursorAndAPickingFrameTheReading)
{
    tegl::WidgetRegistry registry;
    // Values a fresh registry would not be expected to hold, so that what each kind of frame
    // clears and what it keeps can be told apart.
    registry.animationRequests = 3;
    registry.cursorKind = 4;
    registry.hoverId = 12;
    registry.hitExact = true;

    // A picking frame is about to make a new reading, so the old one goes, while the requests and
    // the cursor of the last drawn frame stay.
    registry.StartFrame(nullptr, nullptr, 77, true, true);
    EXPECT_EQ(registry.animationRequests, 3u);
    EXPECT_EQ(registry.cursorKind, 4u);
    EXPECT_EQ(registry.hoverId, tegl::kNoReading);
    EXPECT_FALSE(registry.hitExact);
    EXPECT_TRUE(registry.pickingPass);
    EXPECT_EQ(registry.frameTime, 77u);

    registry.hoverId = 12;
    registry.StartFrame(nullptr, nullptr, 78, false, true);
    EXPECT_EQ(registry.animationRequests, 0u);
    EXPECT_EQ(registry.cursorKind, 0u);
    EXPECT_EQ(registry.hoverId, 12u);  // the reading belongs to the frame being drawn

    // With the pointer outside the view, even a normal frame gives up the reading.
    registry.StartFrame(nullptr, nullptr, 79, false, false);
    EXPECT_EQ(registry.hoverId, tegl::kNoReading);
}

}  // namespace
