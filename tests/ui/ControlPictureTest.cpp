// A page of controls painted as a user would see it: a folding section with labels, number
// edits and their spins, a check box and radios; a framed group with the three kinds of
// pop-up and a slider; push buttons framed and flat, push-like checks and radios, lists, a
// picture, a colour field and the 3D view's item with its frame. The picture is kept in the
// test's output folder.
#include <gtest/gtest.h>

#include <iostream>

#include "Src/achost/HostDialogItems.h"
#include "platform/dg/DGPicture.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/ControlItemsFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::Bind;
using tsltest::Numbers;

using tsltest::DarkPixels;

// Every item goes where its control's rectangle says, as the page layout would put it.
void Place(const UIControl& control)
{
    if (control.itemId != 0) {
        const ControlRect& r = control.rectangle;
        achost::MoveGrowItem(control.DialogId(), control.itemId, r[0], r[1], static_cast<int16_t>(r[2] - r[0]),
                             static_cast<int16_t>(r[3] - r[1]));
    }
    for (const auto& child : control.children) Place(*child);
}

class ControlPicture : public tsltest::ControlItemsTest {
protected:
    template <class T>
    T& At(std::unique_ptr<T> control, int16_t x, int16_t y, int16_t width, int16_t height, const char* text,
          UIControl* parent = nullptr)
    {
        T& added = Add(std::move(control), parent);
        added.rectangle = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
        if (text) added.text = text;
        return added;
    }
    // The item's rectangle in the palette's picture.
    // A tab page's items are reported in the coordinates of the dialog that holds the page.
    static DGRect InPicture(const UIControl& control) { return DGGetItemRect(control.DialogId(), control.itemId); }
};

TEST_F(ControlPicture, APageOfEveryControlLooksLikeAPlainHostDialog)
{
    UIContext::Get().AddIcon("move", 201, 202, 0);
    UIContext::Get().AddIcon("section", 501, 502, 0);
    UIContext::Get().AddIcon("photo", 601, 602, 0);
    Numbers values;

    // A folding section of placement values.
    auto& placement = static_cast<UIRollGroup&>(Add(CreateControlByClassName("UIRollGroup", true)));
    placement.SetText("Placement");
    placement.header->textStyle = UIControl::styleBold;
    placement.SetRect(8, 8, 220, 150);
    UIGroup* body = placement.body;
    At(std::make_unique<UILabel>(), 16, 34, 60, 18, "Width", body);
    UIEdit& width = At(std::make_unique<UIEdit>(), 80, 32, 120, 20, nullptr, body);
    Bind(width, "length", {&values});
    width.isCustomMode = false;
    At(std::make_unique<UISpin>(), 202, 31, 12, 22, nullptr, body);
    UILabel& angleLabel = At(std::make_unique<UILabel>(), 16, 60, 60, 18, "Angle", body);
    angleLabel.textAlign = UIControl::alignRight;
    UIEdit& angle = At(std::make_unique<UIEdit>(), 80, 58, 120, 20, nullptr, body);
    Bind(angle, "angle", {&values});
    angle.isCustomMode = false;
    UICheck& shadows = At(std::make_unique<UICheck>(), 16, 86, 190, 18, "Cast shadows", body);
    UIRadio& metres = At(std::make_unique<UIRadio>(), 16, 110, 90, 18, "Metres", body);
    At(std::make_unique<UIRadio>(), 110, 110, 90, 18, "Feet", body);
    auto& advanced = static_cast<UIRollGroup&>(Add(CreateControlByClassName("UIRollGroup", true)));
    advanced.SetText("Advanced");
    advanced.header->initState = UIRoll::initCollapsed;
    advanced.header->icon = "section";
    advanced.SetRect(8, 162, 220, 60);
    At(std::make_unique<UILabel>(), 16, 186, 100, 18, "Hidden", advanced.body);

    // A framed group of pop-ups and a slider.
    UIGroup& display = At(std::make_unique<UIGroup>(), 240, 8, 232, 150, "Display");
    UIPopUp_Standard& shape = At(std::make_unique<UIPopUp_Standard>(), 252, 30, 100, 22, nullptr, &display);
    Bind(shape, "shape", {&values});
    UIPopUp& tool = At(std::make_unique<UIPopUp>(), 360, 30, 100, 22, nullptr, &display);
    Bind(tool, "tool", {&values});
    UIPopUpButton& split = At(std::make_unique<UIPopUpButton>(), 252, 60, 110, 24, "Tools", &display);
    Bind(split, "tool", {&values});
    split.isFrame = true;
    UISlider& slider = At(std::make_unique<UISlider>(), 252, 90, 208, 28, nullptr, &display);
    slider.hasLimitValue = {1, 1};
    slider.limitValue = {0.0, 10.0};
    slider.numberOfSigns = 11;
    UIEdit& notes = At(std::make_unique<UIEdit>(), 252, 120, 208, 34, nullptr, &display);
    notes.isMultiLine = true;
    notes.isReadOnly = true;

    // Buttons of every kind, a separator and the lists.
    UIButton& apply = At(std::make_unique<UIButton>(), 240, 166, 80, 24, "Apply");
    apply.textStyle = UIControl::styleBold;
    At(std::make_unique<UIButton>(), 326, 166, 70, 24, "Reset").isFrame = false;
    UIControl& snap = AddByName("UICheckButton");
    snap.rectangle = {402, 166, 470, 190};
    snap.text = "Snap";
    UIRadioButton& left = At(std::make_unique<UIRadioButton>(), 240, 196, 60, 22, "Left");
    left.isFrame = true;
    At(std::make_unique<UIRadioButton>(), 302, 196, 60, 22, "Right").isFrame = true;
    At(std::make_unique<UISeparator>(), 8, 228, 464, 4, nullptr);
    UIListBox& list = At(std::make_unique<UIListBox>(), 8, 238, 140, 70, nullptr);
    list.isFrame = true;
    UITreeView& tree = At(std::make_unique<UITreeView>(), 156, 238, 100, 70, nullptr);
    UIListView& listView = At(std::make_unique<UIListView>(), 264, 238, 100, 70, nullptr);
    UIPicture& picture = At(std::make_unique<UIPicture>(), 372, 238, 30, 30, nullptr);
    picture.icon = "photo";
    picture.isFrame = true;
    UIColor& colour = At(std::make_unique<UIColor>(), 372, 274, 30, 34, nullptr);
    UIOpenGL& view = At(std::make_unique<UIOpenGL>(), 410, 238, 62, 70, nullptr);

    CreateItems();
    Place(root);
    root.ApplyStates(*page, true, true);
    // What the value operations and the page would put into the items.
    const int16_t tabPage = page->tabPageId;
    DGSetItemValDouble(tabPage, width.itemId, 1.25);
    DGSetItemValDouble(tabPage, angle.itemId, 45.0);
    DGSetItemValLong(tabPage, shadows.itemId, 1);
    DGSetItemValLong(tabPage, metres.itemId, 1);
    DGSetItemValLong(tabPage, shape.itemId, 2);
    DGSetItemValLong(tabPage, snap.itemId, 1);
    DGSetItemValLong(tabPage, left.itemId, 1);
    DGSetItemValLong(tabPage, slider.itemId, 7);
    DGSetItemText(tabPage, notes.itemId, GS::UniString::FromUtf8("Two lines\nof notes"));
    for (const char* row : {"Chair", "Table", "Lamp"})
        DGAppendListEntry(tabPage, list.itemId, GS::UniString::FromUtf8(row));
    DGSetItemValLong(tabPage, list.itemId, 2);
    for (const char* row : {"Scene", "  Meshes", "  Lights"})
        DGAppendListEntry(tabPage, tree.itemId, GS::UniString::FromUtf8(row));
    for (const char* row : {"oak.jpg", "steel.png"})
        DGAppendListEntry(tabPage, listView.itemId, GS::UniString::FromUtf8(row));
    DGUserSetBackgroundColor(tabPage, colour.itemId, 65535, 32768, 0);
    dg::Picture frame{4, 4, {}};
    for (int i = 0; i < 16; ++i) frame.pixels.push_back(0xFF203040u + static_cast<uint32_t>(i * 0x0A0A0A));
    dg::SetItemFrame(tabPage, view.itemId, frame);
    DGSetDialogTitle(dialog->hostId, GS::UniString::FromUtf8("Controls"));

    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-controls"), 1, written, error)) << error;
    ASSERT_EQ(written.size(), 1u);
    std::cout << "the picture is " << written[0] << "\n";

    const dg::Picture shown = dg::PaintDialog(dialog->hostId);
    // The open section's controls are shown, the folded one's body is not.
    EXPECT_GT(DarkPixels(shown, InPicture(shadows)), 40);
    EXPECT_GT(DarkPixels(shown, InPicture(width)), 10);  // its value
    const DGRect hidden = InPicture(*advanced.body->children[0]);
    EXPECT_FALSE(dg::FindItem(tabPage, advanced.body->children[0]->itemId)->visible);
    EXPECT_EQ(DarkPixels(shown, hidden), 0);
    // The headers are title bars, the group a frame with its caption.
    const DGRect header = InPicture(*placement.header);
    EXPECT_EQ(shown.At(header.right - 3, header.top + 3), 0xFFD9E1EAu);
    const DGRect group = InPicture(display);
    EXPECT_EQ(shown.At(group.left, (group.top + group.bottom) / 2), 0xFFADADADu);
    EXPECT_GT(DarkPixels(shown, {group.left, group.top, group.right, static_cast<int16_t>(group.top + 14)}), 30);
    // The pop-ups show their chosen entries, the one of icons the entry's icon; the button is
    // framed, the 3D view shows its frame.
    EXPECT_GT(DarkPixels(shown, InPicture(shape)), 20);
    const DGRect icons = InPicture(tool);
    EXPECT_EQ(shown.At(icons.left + 10, (icons.top + icons.bottom) / 2), 0xFF3C7FB1u);
    const DGRect button = InPicture(apply);
    EXPECT_EQ(shown.At(button.left, (button.top + button.bottom) / 2), 0xFFADADADu);
    const DGRect viewBox = InPicture(view);
    EXPECT_EQ(shown.At(viewBox.left + 1, viewBox.top + 1), 0xFF203040u);
    const DGRect colourBox = InPicture(colour);
    EXPECT_EQ(shown.At(colourBox.left + 5, colourBox.top + 5), 0xFFFF8000u);
}

}  // namespace
