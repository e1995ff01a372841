// A material dragged from the item list over the 3D view: entering accepts only a dragged
// material, moving over a part accepts only a part that carries another material, leaving
// ends the view's drag state, and a drop links the material to the hovered part's slot and
// posts "item_link_changed" and "gview_needRedraw" whatever it linked; a material deleted
// while it is dragged is let go of and never linked.
#include <gtest/gtest.h>

#include "platform/dg/DGDragDrop.h"
#include "t3d/GeomPart.h"
#include "t3d/Slot.h"
#include "tests/shell/Page3dViewFixture.h"

namespace {

// Plays the messages of a drag to the page one at a time, by calling its drag handler directly
// with no real mouse. The drag itself lives in the process-wide drag record, which a test fills
// first; each message then carries only a kind and a point, and the page writes its answer back
// into the same message. A full pass is enter, over, then drop or leave, and the view's mouseState
// shows whether a drag is under way. What a drop achieved is read from the "Material" slot of the
// box's first part, which starts out linked to one material while another is dragged.
class Page3dViewDrop : public tsltest::Page3dViewTest {
protected:
    void SetUp() override
    {
        Page3dViewTest::SetUp();
        // The base set-up can skip or fail before it makes the scene and page, and a return there
        // leaves only that function, so both are checked before the pointers are used.
        if (IsSkipped() || HasFatalFailure()) return;
        carried = gdltest::AddMaterial(*scene, "carried");
        dragged = gdltest::AddMaterial(*scene, "dragged");
        box->parts.front()->SetMaterial(carried);
        // The box lies far from where the camera first looks. Once fitted it covers the middle of
        // the 200 by 150 view, which is why the default point 100, 75 hits it and 2, 2 misses it.
        Send("camera_fitToAll");
        gview = page->FindControl("GView");
        ASSERT_NE(gview, nullptr);
    }
    void TearDown() override
    {
        // The record outlives the test and holds bare pointers to materials of the scene, so it is
        // emptied before the base class destroys that scene.
        plugin::Globals::Instance().dragRecord = {};
        Page3dViewTest::TearDown();
    }
    // Null stands for a drag that carries nothing: the kind becomes empty and the item list stays
    // empty, though the source name is still set.
    void Drag(t3d::Item* item)
    {
        plugin::DragRecord& drag = plugin::Globals::Instance().dragRecord;
        drag.kind = item ? plugin::DragRecord::kSceneItems : plugin::DragRecord::kEmpty;
        drag.items.clear();
        if (item) drag.items.push_back(item);
        drag.sourceName = "itemList";
    }
    int16_t Message(int16_t subMessage, int16_t x = 100, int16_t y = 75)
    {
        DGDragDropMsgData data;
        data.subMessage = subMessage;
        data.x = x;
        data.y = y;
        bool handled = false;
        // The handler receives the address of the local message through a cast, so the effect it
        // stores there can be read as soon as the call returns.
        page->OnDragDrop(*gview, reinterpret_cast<DGMessageData>(&data), handled);
        return data.effect;
    }
    t3d::ItemX* Linked() const
    {
        const t3d::SrcSlot* slot = box->parts.front()->FindSrcSlot("Material");
        // Null means either no slot or no link. The tests expect a definite material, so both
        // would fail the comparison.
        return slot ? slot->LinkedItem(0) : nullptr;
    }

    te3d::Material* carried = nullptr;
    te3d::Material* dragged = nullptr;
    archiCad::ui::UIControl* gview = nullptr;
};

TEST_F(Page3dViewDrop, EnteringAcceptsADraggedMaterialAndLeavingEndsTheDragState)
{
    tegl::TVView& view = Window().view3D;
    Drag(nullptr);
    EXPECT_EQ(Message(DG_DRAG_ENTER), DG_DRAG_REFUSE);
    EXPECT_EQ(view.mouseState, 0);
    Drag(dragged);
    EXPECT_EQ(Message(DG_DRAG_ENTER), DG_DRAG_ACCEPT);
    EXPECT_EQ(view.mouseState, 2);
    Message(DG_DRAG_LEAVE);
    EXPECT_EQ(view.mouseState, 0);
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

TEST_F(Page3dViewDrop, MovingOverAPartAcceptsOnlyAnotherMaterial)
{
    const struct {
        const char* what;
        te3d::Material* material;
        int16_t x, y;
        int16_t effect;
    } cases[] = {
        {"another material over the box", dragged, 100, 75, DG_DRAG_ACCEPT},
        {"the box's own material", carried, 100, 75, DG_DRAG_REFUSE},
        {"over empty space", dragged, 2, 2, DG_DRAG_REFUSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(c.material);
        Message(DG_DRAG_ENTER);
        EXPECT_EQ(Message(DG_DRAG_OVER, c.x, c.y), c.effect);
        // Leaving after each case puts an end to its drag, so the next enter starts afresh and not
        // from the state of the case before.
        Message(DG_DRAG_LEAVE);
    }
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

TEST_F(Page3dViewDrop, ADropLinksTheMaterialToTheHoveredPartAndPostsBothEvents)
{
    const struct {
        const char* what;
        int16_t x, y;
        t3d::ItemX* linked;
    } cases[] = {
        {"on empty space nothing is linked", 2, 2, carried},
        {"on the box", 100, 75, dragged},
    };
    // Events recorded during the set-up are thrown away, so the first comparison sees only what
    // the first drop posts.
    TakeEventNames();
    Drag(dragged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Message(DG_DRAG_ENTER);
        Message(DG_DRAG_OVER, c.x, c.y);
        Message(DG_DRAG_DROP, c.x, c.y);
        EXPECT_EQ(Window().view3D.mouseState, 0);
        EXPECT_EQ(TakeEventNames(), (std::vector<std::string>{"item_link_changed", "gview_needRedraw"}));
        EXPECT_EQ(Linked(), c.linked);
    }
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

TEST_F(Page3dViewDrop, AMaterialDeletedWhileItIsDraggedIsNeitherAcceptedNorLinked)
{
    Drag(dragged);
    scene->RemoveComponent(dragged);  // deleted meanwhile: the record still names it
    // The test's own pointer is cleared because it now dangles. The record keeps the old address,
    // which the page must recognise as gone without linking it.
    dragged = nullptr;
    EXPECT_EQ(Message(DG_DRAG_ENTER), DG_DRAG_REFUSE);
    EXPECT_EQ(Window().view3D.mouseState, 0);
    EXPECT_EQ(Message(DG_DRAG_OVER), DG_DRAG_REFUSE);
    // The drop is sent although enter and over were refused, so it is the drop itself that has to
    // leave the link alone.
    Message(DG_DRAG_DROP);
    EXPECT_EQ(Linked(), carried);
    EXPECT_EQ(plugin::Globals::Instance().dragRecord.kind, plugin::DragRecord::kEmpty);
    EXPECT_TRUE(plugin::Globals::Instance().dragRecord.items.empty());
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

}  // namespace
