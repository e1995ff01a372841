// The schema graph: which items become root boxes, the columns they stack in, a stored place
// that wins over the layout, the boxes of the components and the slot markers round a box,
// the tool tips, a finished drag stored in a schema component, a marker's click toggling
// the linked items' selection, and the graph drawn over a box scene.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "t3d/Base.h"
#include "t3d/ItemX.h"
#include "t3d/Registration.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"
#include "tests/view/MeshViewFixture.h"
#include "view/SchemaWidget.h"
#include "view/ViewWidgets.h"

namespace {

using tegl::Widget_SchemaItem;
using tegl::Widget_SchemaItem_inOut;

class SchemaGraph : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        mode.showOverlays = true;
        tegl::EditorViewSettings().debugLevel = 0;
        view->Resize(800, 600);
        view->registry.ownerView = view.get();
        schema().registry = &view->registry;
        Shot();  // the fonts and the frame's display mode
    }
    tsltest::Frame Shot()
    {
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        return tsltest::Frame{picture.width, picture.height, picture.pixels};
    }
    tegl::Widget_Schema& schema() { return view->WidgetSet().schema; }
    // A plain selected item of the scene, with the name (none for an empty one).
    t3d::ItemX* AddItem(const std::string& name = {}, bool selected = true)
    {
        auto* item = new t3d::ItemX;
        // Its identity record, which holds the name and the selection, is component 0.
        item->AddComponent(t3d::CreateThroughRegistry<t3d::Base>(t3d::Base::StaticClassInfo()));
        scene->AddComponent(item);
        item->SetName(name);
        item->SetSelected(selected);
        return item;
    }
    // Two selected items, the first one's source slot "input" linked to the second one's
    // destination slot "output"; nulls when the link could not be made.
    std::pair<t3d::ItemX*, t3d::ItemX*> LinkedPair()
    {
        t3d::ItemX* user = AddItem("user");
        t3d::ItemX* source = AddItem("source");
        user->AddSrcSlot("input");
        source->AddDestSlot("output");
        if (!t3d::ItemX::LinkSlots(source, "input", user, "output")) return {nullptr, nullptr};
        return {user, source};
    }
    void RegisterGraph()
    {
        view->registry.StartFrame(view.get(), &page, 0, false, false);
        view->registry.Add(schema());
    }
    static tvect::V2f TopLeft(const Widget_SchemaItem& box) { return {box.rect[0], box.rect[1]}; }
    static float Height(const Widget_SchemaItem& box) { return box.rect[3] - box.rect[1]; }
    static void Store(t3d::ItemX& item, float x, float y)
    {
        auto* stored = new t3d::Schema;
        item.AddComponent(stored);
        stored->position[0] = x;
        stored->position[1] = y;
    }
};

TEST_F(SchemaGraph, TheSelectedItemsAreTheRootsOrTheSceneWhenItIsSelected)
{
    t3d::ItemX* first = AddItem("first");
    AddItem("not selected", false);
    t3d::ItemX* third = AddItem("third");
    RegisterGraph();
    ASSERT_EQ(schema().items.size(), 2u);
    EXPECT_EQ(schema().items[0]->item, first);
    EXPECT_EQ(schema().items[1]->item, third);

    scene->SetSelected(true);
    RegisterGraph();
    ASSERT_EQ(schema().items.size(), 1u);
    EXPECT_EQ(schema().items[0]->item, scene.get());
    EXPECT_EQ(schema().items[0]->children.size(), scene->ComponentCount()) << "one box per scene item";

    scene->SetSelected(false);
    first->SetSelected(false);
    third->SetSelected(false);
    RegisterGraph();
    EXPECT_TRUE(schema().items.empty());

    // A mode without overlays shows nothing of the graph.
    first->SetSelected(true);
    mode.showOverlays = false;
    Shot();
    RegisterGraph();
    const auto& all = view->registry.registered;
    EXPECT_EQ(std::find(all.begin(), all.end(), schema().items[0].get()), all.end());
}

TEST_F(SchemaGraph, RootsStackFromFiftyAndStartANewColumnBelowTheView)
{
    view->Resize(800, 120);
    Shot();
    std::vector<t3d::ItemX*> items;
    for (int i = 0; i < 6; ++i) items.push_back(AddItem(i % 2 ? "named" : ""));
    RegisterGraph();
    const auto& boxes = schema().items;
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(TopLeft(*boxes[0]), (tvect::V2f{50.0f, 50.0f}));
    EXPECT_NEAR(Height(*boxes[1]) - Height(*boxes[0]), vulkan->FaceSize(vulkan->textFace) + 2.0f, 1e-4f)
        << "a name takes a second line";
    float rightmost = 0.0f;
    tvect::V2f cursor{50.0f, 50.0f};
    for (size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(TopLeft(*boxes[k]), cursor) << "box " << k;
        cursor.y = boxes[k]->rect[3] + 2.0f;
        rightmost = std::max(rightmost, boxes[k]->rect[2]);
        if (cursor.y > view->logicalHeight) cursor = {rightmost + 5.0f, 50.0f};
    }
    EXPECT_GT(boxes.back()->rect[0], 50.0f) << "the boxes needed a second column";
}

TEST_F(SchemaGraph, AStoredPlaceWinsAndLeavesTheColumnAsItWas)
{
    AddItem("a");
    t3d::ItemX* placed = AddItem("b");
    AddItem("c");
    Store(*placed, 300.0f, 400.0f);
    RegisterGraph();
    const auto& boxes = schema().items;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(TopLeft(*boxes[1]), (tvect::V2f{300.0f, 400.0f}));
    EXPECT_EQ(TopLeft(*boxes[2]), (tvect::V2f{50.0f, boxes[0]->rect[3] + 2.0f}));
    // The schema component is a component like any: it has a box of its own in the item's box.
    ASSERT_EQ(boxes[1]->children.size(), placed->ComponentCount());
    EXPECT_EQ(boxes[1]->children.back()->item, tegl::FindSchemaComponent(*placed));
}

TEST_F(SchemaGraph, ComponentsNestAndSlotsSitOutsideTheGrownBox)
{
    t3d::ItemX* holder = AddItem("holder");
    for (const char* name : {"in a", "in b", "in c"}) holder->AddSrcSlot(name);
    for (const char* name : {"out a", "out b"}) holder->AddDestSlot(name);
    auto* inner = new t3d::ItemX;
    holder->AddComponent(inner);
    RegisterGraph();
    ASSERT_EQ(schema().items.size(), 1u);
    const Widget_SchemaItem& box = *schema().items[0];
    ASSERT_EQ(box.children.size(), holder->ComponentCount()) << "its identity record, five slots and the inner item";
    ASSERT_EQ(box.inputs.size(), 3u);
    ASSERT_EQ(box.outputs.size(), 2u);
    const float textHeight = 2.0f * (vulkan->FaceSize(vulkan->textFace) + 2.0f);
    tvect::V2f cursor{box.rect[0] + 10.0f, box.rect[1] + textHeight + 2.0f};
    float right = 0.0f, bottom = 0.0f;
    for (const auto& child : box.children) {
        EXPECT_EQ(TopLeft(*child), cursor);
        cursor.y = child->rect[3] + 2.0f;
        right = std::max(right, child->rect[2]);
        bottom = child->rect[3];
    }
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_TRUE(box.children[i]->children.empty() && box.children[i]->inputs.empty()) << "a slot's box is its text";
    EXPECT_GE(box.rect[2], right + 2.0f - 1e-4f);
    EXPECT_FLOAT_EQ(box.rect[3], bottom + 2.0f);
    for (size_t i = 0; i < box.inputs.size(); ++i) {
        EXPECT_EQ(box.inputs[i]->anchor, (tvect::V2f{box.rect[0] - 10.0f, box.rect[1] + 10.0f + 10.0f * i})) << i;
        EXPECT_TRUE(box.inputs[i]->isInput);
        EXPECT_EQ(box.inputs[i]->slot, holder->Component(i + 1)) << "after the identity record";
    }
    for (size_t i = 0; i < box.outputs.size(); ++i) {
        EXPECT_EQ(box.outputs[i]->anchor, (tvect::V2f{box.rect[2] + 10.0f, box.rect[1] + 10.0f + 16.0f * i})) << i;
        EXPECT_FALSE(box.outputs[i]->isInput);
    }
    // Registration order: the box, its children, its inputs, its outputs.
    const auto& all = view->registry.registered;
    const auto at = [&](const tgl::Widget* w) { return std::find(all.begin(), all.end(), w) - all.begin(); };
    EXPECT_LT(at(&box), at(box.children[0].get()));
    EXPECT_LT(at(box.children.back().get()), at(box.inputs[0].get()));
    EXPECT_LT(at(box.inputs.back().get()), at(box.outputs[0].get()));
}

TEST_F(SchemaGraph, LinksJoinTheMarkersOnScreenAndAClickTogglesTheLinked)
{
    const auto [user, source] = LinkedPair();
    ASSERT_TRUE(user && source);
    RegisterGraph();
    ASSERT_EQ(schema().linkCount, 1u);
    const Widget_SchemaItem_inOut& input = *schema().items[0]->inputs[0];
    const Widget_SchemaItem_inOut& output = *schema().items[1]->outputs[0];
    EXPECT_EQ(schema().links[0]->from, input.anchor);
    EXPECT_EQ(schema().links[0]->to, output.anchor);

    // The marker's click flips the selection of the item on the other end, twice back.
    EXPECT_TRUE(schema().items[0]->inputs[0]->OnClick());
    EXPECT_FALSE(source->IsSelected());
    EXPECT_TRUE(user->IsSelected());
    EXPECT_TRUE(schema().items[0]->inputs[0]->OnClick());
    EXPECT_TRUE(source->IsSelected());

    // Without the source on screen there is no link.
    source->SetSelected(false);
    RegisterGraph();
    EXPECT_EQ(schema().linkCount, 0u);
}

TEST_F(SchemaGraph, ToolTipsNameTheOwnerAndTheLinkedItem)
{
    const auto [user, source] = LinkedPair();
    ASSERT_TRUE(user && source);
    scene->SetName("Scene A");
    const std::string sceneClass = scene->ClassName();
    EXPECT_EQ(Widget_SchemaItem::ToolTipText(*user), "ROOT type:   (" + sceneClass + ")\nROOT name:   Scene A");
    EXPECT_EQ(Widget_SchemaItem::ToolTipText(*scene), "ROOT: (none)");
    EXPECT_EQ(Widget_SchemaItem_inOut::ToolTipText(*user->FindSrcSlot("input")),
              "Slot type:     input\nType (of linked):     " + source->ClassName() + "\nName (of linked):     source");
    EXPECT_EQ(Widget_SchemaItem_inOut::ToolTipText(*user->AddSrcSlot("open")), "Slot type:     open");
}

TEST_F(SchemaGraph, AFinishedDragStoresThePlaceAndASecondDragAddsToIt)
{
    t3d::ItemX* item = AddItem("dragged");
    RegisterGraph();
    Widget_SchemaItem& box = *schema().items[0];
    view->registry.ResetHover();
    view->registry.hoverId = box.firstId;
    view->registry.hitExact = true;
    view->mouse.action = 2;
    view->mouse.pressPosition[0] = 100.0f;
    view->mouse.pressPosition[1] = 100.0f;
    view->mouse.currentPosition[0] = 130.0f;
    view->mouse.currentPosition[1] = 110.0f;

    // While dragging the box follows the pointer and nothing is stored.
    view->mouse.phase = 1;
    EXPECT_TRUE(box.OnDrag());
    EXPECT_EQ(tegl::FindSchemaComponent(*item), nullptr);
    view->registry.StartFrame(view.get(), &page, 0, false, false);
    view->registry.hoverId = box.firstId;
    view->registry.hitExact = true;
    view->registry.Add(schema());
    EXPECT_EQ(TopLeft(box), (tvect::V2f{80.0f, 60.0f}));

    view->mouse.phase = 2;
    EXPECT_TRUE(box.OnDrag());
    const t3d::Schema* stored = tegl::FindSchemaComponent(*item);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->position[0], 80.0f);
    EXPECT_FLOAT_EQ(stored->position[1], 60.0f);
    EXPECT_TRUE(box.OnDrag());
    EXPECT_FLOAT_EQ(stored->position[0], 110.0f);
    EXPECT_FLOAT_EQ(stored->position[1], 70.0f);
    EXPECT_EQ(item->ComponentCount(), 2u) << "the identity record and one schema component";
}

// Two linked items drawn for real: white boxes from (50, 50) and a dark link between their
// markers. The picture is kept in the test output.
TEST_F(SchemaGraph, TheGraphShowsOverTheView)
{
    tegl::EditorViewSettings().debugLevel = 1;
    page.showNodes = true;
    page.showGrid = page.showAxis = page.showModelInfo = false;
    const auto [user, source] = LinkedPair();
    ASSERT_TRUE(user && source);
    Store(*source, 300.0f, 200.0f);
    const tsltest::Frame frame = Shot();
    frame.Save("schema_graph");
    ASSERT_EQ(schema().items.size(), 2u);
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], tsltest::kAny);
    // The first box's face, lighter than the background, right of its text.
    const tegl::OverlayRect& first = schema().items[0]->rect;
    const tsltest::Rgba face = frame.At(static_cast<uint32_t>(first[2]) - 4, static_cast<uint32_t>(first[3]) - 4);
    EXPECT_GT(face.r, background.r + 10) << "half-clear white over the grey";
    // The link's middle is dark.
    const tvect::V2f mid = (schema().links[0]->from + schema().links[0]->to) * 0.5f;
    const tsltest::Rgba line = frame.At(static_cast<uint32_t>(mid.x), static_cast<uint32_t>(mid.y));
    EXPECT_LT(line.r, background.r - 40) << "the link at " << mid.x << ", " << mid.y;
    // The input marker, linked: a green disc; the link leaves it to the lower right.
    const tvect::V2f in = schema().items[0]->inputs[0]->anchor;
    const tsltest::Rgba marker = frame.At(static_cast<uint32_t>(in.x) - 3, static_cast<uint32_t>(in.y) - 1);
    EXPECT_GT(marker.g, marker.b + 40) << "the input marker";
    EXPECT_TRUE(tsltest::RegionIs(frame, 600, 450, 780, 580, background, 3)) << "away from the graph";
}

}  // namespace
