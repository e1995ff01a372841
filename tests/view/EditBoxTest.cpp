// The one-line edit box: a picking id only when it can be seen, its text's box, clicks
// reported to its owner unless disabled, its help text in the tool tip, and its drawing.
#include <gtest/gtest.h>

#include "tests/view/TestWidget.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/EditBox.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "vulkan/MainDevice.h"

namespace {

// Plays the box's owner: it appends sender, code and value of a report to three lists in step, so
// entry i of one belongs with entry i of the others, and empty senders mean that nothing was
// reported.
class OwnerWidget : public tsltest::TestWidget {
public:
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override
    {
        senders.push_back(sender);
        codes.push_back(code);
        values.push_back(value);
        return true;
    }
    std::vector<tgl::Widget*> senders;
    std::vector<int32_t> codes;
    std::vector<uint64_t> values;
};

class EditBox : public tsltest::PainterTest {
protected:
    void SetUp() override
    {
        PainterTest::SetUp();
        // A fatal failure in the base SetUp ends that function but not this one, and the view
        // below needs the device made there.
        if (HasFatalFailure()) return;
        view = std::make_unique<tegl::TVView>(vulkan);
        view->Resize(300, 200);
        view->pointerInside = 1;
        // The tests call the widgets directly, so the frame they register in is started by hand.
        // The tool tip goes in ahead of any box.
        view->registry.StartFrame(view.get(), nullptr, 1, false, true);
        view->registry.Add(view->WidgetSet().toolTip);
    }
    void TearDown() override
    {
        // The view is built on the device, so it goes before the base fixture takes that down.
        view.reset();
        PainterTest::TearDown();
    }
    // Writes the hover into the registry without a picking pass. The box must have been added
    // first, since its firstId comes from there.
    void Hover(const tegl::Widget_UIEditBox& box)
    {
        view->registry.hoverId = box.firstId;
        view->registry.hitExact = true;
    }
    std::unique_ptr<tegl::TVView> view;
    OwnerWidget owner;
};

struct OpacityCase {
    float opacity;
    uint32_t ids;
};

TEST_F(EditBox, TakesAPickingIdOnlyAboveATenthOpacity)
{
    // The limit itself is tried: 0.1 gives no id and 0.11 gives one, so the opacity has to exceed
    // a tenth.
    const OpacityCase cases[] = {{0.0f, 0}, {0.1f, 0}, {0.11f, 1}, {1.0f, 1}};
    for (const OpacityCase& c : cases) {
        tegl::Widget_UIEditBox box(&owner);
        box.opacity = c.opacity;
        view->registry.Add(box);
        EXPECT_EQ(box.idCount, c.ids) << c.opacity;
        EXPECT_EQ(box.passFlags, tegl::PassFlag(tegl::kPassOverlay)) << c.opacity;
    }
}

TEST_F(EditBox, ItsBoxIsTheTextMeasuredInTheCurrentFaceWithTheMarginAllRound)
{
    tegl::Widget_UIEditBox box(&owner);
    box.text = "Chair 01";
    box.anchor = {10, 20};
    // The box's own font is left alone and the painter's face is set before Add, because the width
    // expected below is measured in face 4.
    vulkan->textFace = 4;
    view->registry.Add(box);
    const float width = vulkan->TextWidth("Chair 01", 4);
    // The anchor (10, 20) is the left end of the text's bottom line and the margin is 3: left 10 -
    // 3 = 7, right 10 + width + 3, bottom 20 + 3 = 23, and the top one text size and a margin
    // above 20.
    EXPECT_FLOAT_EQ(box.rect[0], 7.0f);
    EXPECT_FLOAT_EQ(box.rect[1], 20.0f - 3.0f - vulkan->smallTextSize);
    EXPECT_FLOAT_EQ(box.rect[2], 13.0f + width);
    EXPECT_FLOAT_EQ(box.rect[3], 23.0f);
}

TEST_F(EditBox, AClickReachesTheOwnerAndHidesTheToolTipUnlessTheBoxIsDisabled)
{
    tegl::Widget_UIEditBox box(&owner);
    box.helpText = "Rename the object";
    view->registry.Add(box);
    EXPECT_TRUE(box.OnHover(true));
    tegl::Widget_UIToolTip& tip = view->WidgetSet().toolTip;
    EXPECT_TRUE(tip.fade.started);
    EXPECT_EQ(tip.lines, std::vector<std::string>{"Rename the object"});

    // The tip is still up from the hover, so a refused click can be seen to leave it alone before
    // the accepted one hides it.
    box.disabled = true;
    EXPECT_FALSE(box.OnClick());
    EXPECT_TRUE(owner.senders.empty());
    EXPECT_TRUE(tip.fade.started);

    box.disabled = false;
    EXPECT_TRUE(box.OnClick());
    ASSERT_EQ(owner.senders.size(), 1u);
    EXPECT_EQ(owner.senders[0], &box);
    EXPECT_EQ(owner.codes[0], 0);
    EXPECT_FALSE(tip.fade.started);

    // An empty help text still shows the tip, as an empty box.
    box.helpText.clear();
    box.OnHover(true);
    EXPECT_TRUE(tip.fade.started);
    EXPECT_EQ(tip.lines, std::vector<std::string>{""});
}

TEST_F(EditBox, HoveredItAsksForTheTextCursorAndDrawsItsBoxAndPutsThePainterBack)
{
    tegl::Widget_UIEditBox box(&owner);
    box.text = "12.50";
    box.anchor = {40, 40};
    box.font = 2;
    view->registry.Add(box);
    Hover(box);
    const int32_t faceBefore = vulkan->textFace;
    const float widthBefore = vulkan->lineWidth;
    const tvect::V4<float> textBefore = vulkan->textColor;
    const tvect::Transformf transformBefore = vulkan->transform2D;
    box.Draw();
    EXPECT_EQ(view->registry.cursorKind, 3u);
    EXPECT_EQ(vulkan->textFace, faceBefore);
    EXPECT_EQ(vulkan->lineWidth, widthBefore);
    EXPECT_EQ(vulkan->textColor, textBefore);
    EXPECT_EQ(vulkan->transform2D, transformBefore);
    EXPECT_FALSE(vulkan->antialias);
    const std::vector<tegl::Overlay2DVertex> vertices = Vertices2D();
    ASSERT_FALSE(vertices.empty());
    // Text and outline share the block with the fill, so a single vertex in opaque white is
    // enough.
    bool whiteFill = false;
    for (const tegl::Overlay2DVertex& v : vertices)
        whiteFill = whiteFill || v.color == tegl::PackOverlayColor(1, 1, 1, 1);
    EXPECT_TRUE(whiteFill);

    // Disabled, the hovered box keeps the arrow.
    view->registry.cursorKind = 0;
    // The hover is still set from above, so being disabled is all that differs from the first
    // drawing.
    box.disabled = true;
    box.Draw();
    EXPECT_EQ(view->registry.cursorKind, 0u);
}

TEST_F(EditBox, ThePickingPassFillsTheBoxInTheColourOfItsId)
{
    view->registry.StartFrame(view.get(), nullptr, 1, true, true);
    tegl::Widget_UIEditBox box(&owner);
    box.text = "x";
    view->registry.Add(box);
    ASSERT_EQ(box.idCount, 1u);
    view->registry.pickingPass = true;
    box.Draw();
    const std::vector<tegl::Overlay2DVertex> vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);  // the fill alone: no text, no outline
    const std::array<float, 4> colour = tegl::PickingColour(box.firstId);
    EXPECT_EQ(vertices[0].color, tegl::PackOverlayColor(colour[0], colour[1], colour[2], colour[3]));
}

}  // namespace
