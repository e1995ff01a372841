// The layout editor as the user sees it: its palette with the control tree of the edited
// page and the property rows of the selected control, written as a picture.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/dg/DGPicture.h"
#include "platform/dg/DGState.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using tsltest::LayoutEditorTest;

TEST_F(LayoutEditorTest, ThePaletteShowsTheTreeAndTheSelectedControlsProperties)
{
    OpenEditorOverPage();
    page->ok->text = "OK";
    page->RebuildItems();
    ClickOn(*page->ok);
    Idle();
    Idle();
    const archiCad::ui::UIBindedControl* idName = editor->EditorPage()->FindBindedControl("idName");
    ASSERT_NE(idName, nullptr);
    EXPECT_EQ(DGGetItemText(idName->DialogId(), idName->itemId).ToUtf8(), "ok");
    // The rectangle relative to the box, and the control's text style among its entries.
    const archiCad::ui::UIBindedControl* x = editor->EditorPage()->FindBindedControl("rectXYWH[0]");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(DGGetItemValLong(x->DialogId(), x->itemId), 15);
    const archiCad::ui::UIControl* font = editor->EditorPage()->FindControl("textStyle")->children.at(1).get();
    EXPECT_EQ(dg::FindItem(font->DialogId(), font->itemId)->value, 1.0);  // "Normal", the first
    // Made before anything was selected, the pop-up lists its entries once the selection binds it.
    EXPECT_EQ(dg::FindItem(font->DialogId(), font->itemId)->entries.size(), 9u);
    const std::string folder = tsltest::PictureFolder("tsl-layout-editor");
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(folder, 1, written, error)) << error;
    for (const std::string& file : written) std::cout << "picture: " << file << "\n";
    const dg::Picture picture = dg::PaintDialog(editor->hostId);
    EXPECT_GT(tsltest::DarkPixels(picture, {0, 0, 230, 200}), 0);  // the tree's rows
    // The number rows show their values although the page made its items before anything was
    // selected, and checks without a caption show only their box.
    EXPECT_GT(tsltest::DarkPixels(picture, DGGetItemRect(x->DialogId(), x->itemId)), 0) << "X shows 15";
    const archiCad::ui::UIControl* visible = editor->EditorPage()->FindControl("isVisible");
    ASSERT_NE(visible, nullptr);
    const DGRect box = DGGetItemRect(visible->DialogId(), visible->children.at(0)->itemId);
    EXPECT_EQ(tsltest::DarkPixels(picture, {static_cast<int16_t>(box.left + 16), box.top, box.right, box.bottom}), 0)
        << "no clipped caption beside the check box";
}

}  // namespace
