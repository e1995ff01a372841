// The small buttons row: its five buttons in their places at every debug level, their state
// from the page, and a click that reaches the page's setting through the UI thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/view/OverlayWidgetFixture.h"
#include "view/SmallButtons.h"
#include "view/ViewWidgets.h"
#include "view/WidgetSelfEvent.h"

namespace {

using SmallButtons = tsltest::OverlayWidgetTest;

// Gathers the labels in the order Buttons() returns them, so that one vector comparison checks
// their number, order and text together.
std::vector<std::string> Labels(tegl::Widget_SmallButtons& row)
{
    std::vector<std::string> labels;
    for (tegl::Widget_UIButton* button : row.Buttons()) labels.push_back(button->label);
    return labels;
}

// Adding the row to the registry lays it out, so the rects are read only after Add. The expected
// left edge is carried along the loop rather than written out, because the button widths depend on
// the text face.
TEST_F(SmallButtons, TheRowLaysOutFiveButtonsFromItsInsetCornerWithGapsOfTwo)
{
    // At this level all five buttons are shown and each takes a picking id; at level 0 four of
    // them would take none.
    tegl::EditorViewSettings().debugLevel = 2;
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    view->registry.Add(row);
    EXPECT_EQ(Labels(row), (std::vector<std::string>{"Nod", "Sel", "Pix", "Deb", "Log"}));
    // The row begins at 350 and insets its buttons by 4, hence 354.
    float left = 354.0f;
    for (tegl::Widget_UIButton* button : row.Buttons()) {
        // The label's width plus 8, which leaves 4 on either side of the centred text.
        const float width = vulkan->TextWidth(button->label, vulkan->textFace) + 8.0f;
        EXPECT_FLOAT_EQ(button->rect[0], left) << button->label;
        EXPECT_FLOAT_EQ(button->rect[1], 4.0f) << button->label;
        EXPECT_FLOAT_EQ(button->rect[2], left + width) << button->label;
        EXPECT_FLOAT_EQ(button->rect[3], 20.0f) << button->label;
        EXPECT_EQ(button->idCount, 1u) << button->label;
        left += width + 2.0f;
    }
    EXPECT_FLOAT_EQ(row.rect[0], 350.0f);
    EXPECT_FLOAT_EQ(row.rect[1], 0.0f);
    // The same inset of 4 closes the row after its last button. In height, 4 + 16 + 4 gives the 24
    // expected below.
    EXPECT_FLOAT_EQ(row.rect[2], row.log.rect[2] + 4.0f);
    EXPECT_FLOAT_EQ(row.rect[3], 24.0f);
    // The row first, then its buttons in order, each with the next id.
    const std::vector<tgl::Widget*> listed{&row, &row.nodes, &row.selection, &row.pixelTest, &row.debug, &row.log};
    EXPECT_EQ(view->registry.widgets, listed);
    // The row takes one id of its own before its buttons, so the first button has the row's id
    // plus one.
    for (size_t i = 1; i < listed.size(); ++i) EXPECT_EQ(listed[i]->firstId, listed[i - 1]->firstId + 1) << i;
}

TEST_F(SmallButtons, AtDebugLevelZeroOnlyTheDebugButtonShowsInItsOwnPlace)
{
    tegl::EditorViewSettings().debugLevel = 2;
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    view->registry.Add(row);
    // A copy, since the next Add lays the same button out again and the comparison needs its place
    // from the full row.
    const tegl::OverlayRect debugPlace = row.debug.rect;

    tegl::EditorViewSettings().debugLevel = 0;
    StartFrame(false);
    view->registry.Add(row);
    // The hidden buttons are left out of the registry altogether, so they can be neither hit nor
    // given an id.
    EXPECT_EQ(view->registry.widgets, (std::vector<tgl::Widget*>{&row, &row.debug}));
    EXPECT_EQ(row.debug.rect, debugPlace) << "to the right of three empty places";
    for (tegl::Widget_UIButton* hidden : {&row.nodes, &row.selection, &row.pixelTest, &row.log}) {
        EXPECT_FALSE(hidden->visible) << hidden->label;
        EXPECT_EQ(hidden->idCount, 0u) << hidden->label;
    }
    // Never shown again in the process, whatever the level later.
    tegl::EditorViewSettings().debugLevel = 2;
    StartFrame(false);
    view->registry.Add(row);
    EXPECT_FALSE(row.nodes.visible);
}

TEST_F(SmallButtons, ALabelIsDrawnBrighterWhileItsSettingIsOn)
{
    // Level 0 is enough here: the debug button is the one that still shows.
    tegl::EditorViewSettings().debugLevel = 0;
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    // On first, then off, with the same row, so the second round also proves that each Add reads
    // the page's setting anew.
    for (const bool on : {true, false}) {
        page.showDebugInfo = on;
        StartFrame(false);
        view->registry.Add(row);
        EXPECT_EQ(row.debug.toggledOn, on);
        // Drawing must leave the painter's state as it found it, or whatever is drawn next would
        // inherit it.
        const tsltest::PainterState before = tsltest::StateOf(*vulkan);
        DrawPass(row.debug);
        EXPECT_EQ(tsltest::StateOf(*vulkan), before);
        const std::vector<tegl::Overlay2DVertex> drawn = Vertices2D();
        const tegl::OverlayRect& r = row.debug.rect;
        const float w = vulkan->TextWidth("Deb", vulkan->textFace), h = vulkan->FaceSize(vulkan->textFace);
        // The pen centres the label in the button. Across, the padding of 8 puts it 4 from the
        // left edge; down, the face size h is added because the pen stands at the foot of the
        // line. With a height of 16 that is top + 8 + h / 2.
        const tvect::V2f pen{r[0] + (r[2] - r[0] - w) / 2, r[1] + (r[3] - r[1] - h) / 2 + h};
        EXPECT_TRUE(Contains(drawn, GlyphsOf("Deb", pen, vulkan->textFace, {0, 0, 0, on ? 0.8f : 0.3f}))) << on;
        // The face at rest: (face, 0.4).
        EXPECT_GT(CountColour(drawn, tsltest::Packed(0.98f, 0.98f, 0.98f, 0.4f)), 0u);
    }
}

TEST_F(SmallButtons, AClickGoesThroughTheUiThreadAndFlipsThePagesSettingUnderTheDeviceLock)
{
    tsltest::QueuedEvents queue;
    tegl::EditorViewSettings().debugLevel = 1;
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    // Pairs a button with the page setting it must flip, so that a button wired to the wrong
    // setting fails by its label.
    struct Case {
        tegl::Widget_UIButton* button;
        bool* setting;
    };
    const Case cases[] = {{&row.nodes, &page.showNodes},
                          {&row.selection, &page.showSelectionInfo},
                          {&row.pixelTest, &page.showPixelTest},
                          {&row.debug, &page.showDebugInfo},
                          {&row.log, &page.showLog}};
    for (const Case& c : cases) {
        // Two clicks on each button: the first turns the setting on from its initial false, the
        // second turns it off again.
        for (const bool expected : {true, false}) {
            StartFrame(false);
            view->registry.Add(row);
            Hover(*c.button);
            ASSERT_TRUE(view->registry.DispatchClick()) << c.button->label;
            // The click has only posted an event so far, so the setting still holds the opposite
            // of what delivery will give it.
            EXPECT_EQ(*c.setting, !expected) << "not before the UI thread handles it";
            ASSERT_EQ(queue.events.size(), 1u);
            EXPECT_EQ(queue.events[0].name, tegl::kWidgetSelfEventName);
            EXPECT_EQ(queue.events[0].sender, &page);
            // The page handles it on the UI thread: the view's frames wait on the same lock.
            EXPECT_TRUE(tegl::DeliverWidgetSelfEvent(queue.events[0].data));
            EXPECT_EQ(*c.setting, expected) << c.button->label;
            EXPECT_TRUE(vulkan->deviceLock.TryLock()) << "the lock is given back";
            // The probe above took the lock itself, so it has to give it back before the next
            // round delivers again.
            vulkan->deviceLock.Unlock();
            // The queue holds on to the event's block, so the test frees it after delivery.
            // BMKillPtr takes the address of a GSPtr, hence the local variable.
            auto* block = static_cast<GSPtr>(queue.events[0].data);
            BMKillPtr(&block);
            // Each round expects exactly one event and reads it at index 0, so the handled one,
            // whose block is now freed, must go.
            queue.events.clear();
        }
    }
}

// The value of a self event is meant to be the address of one of the row's buttons. Calling
// OnSelfEvent directly tries a real address that is no button's, then zero; neither may change a
// setting.
TEST_F(SmallButtons, AValueThatIsNoneOfItsButtonsIsIgnored)
{
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    view->registry.Add(row);
    row.OnSelfEvent(reinterpret_cast<uint64_t>(&row));
    row.OnSelfEvent(0);
    EXPECT_FALSE(page.showNodes || page.showSelectionInfo || page.showPixelTest || page.showDebugInfo || page.showLog);
}

}  // namespace
