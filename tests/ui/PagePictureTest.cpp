// A page of a few controls laid out by their anchors, painted as a user would see it in its
// palette: a title across the top, a row of buttons along the bottom right, and a note that
// fills the space between. The picture is kept in the test's output folder.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGPicture.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

class AnchoredPage : public UIPage {
public:
    AnchoredPage() : UIPage("anchored", "Anchored")
    {
        root.rectangle = {0, 0, 320, 200};
        root.paddings = {6, 6, 6, 6};
        title = Add<UILabel>(
            "title", "Three boxes and a sphere", {6, 6, 314, 24},
            {UIControl::anchorParent, UIControl::anchorParent, UIControl::anchorParent, UIControl::anchorNone});
        note = Add<UILabel>(
            "note", "Drag a model here", {6, 30, 314, 164},
            {UIControl::anchorParent, UIControl::anchorNext, UIControl::anchorParent, UIControl::anchorNone});
        cancel = Add<UIButton>(
            "cancel", "Cancel", {234, 170, 314, 194},
            {UIControl::anchorNone, UIControl::anchorNone, UIControl::anchorParent, UIControl::anchorParent});
        apply = Add<UIButton>(
            "apply", "Apply", {150, 170, 230, 194},
            {UIControl::anchorNone, UIControl::anchorNone, UIControl::anchorNear, UIControl::anchorParent});
        apply->margins = {0, 0, 4, 0};
        // The note reaches down to the buttons, the nearest controls below it by design.
        note->anchors[3] = UIControl::anchorNear;
        note->margins[3] = 6;
        RebuildControlIndex();
    }
    template <class Control>
    UIControl* Add(const char* name, const char* text, ControlRect design, std::array<int16_t, 4> anchors)
    {
        UIControl* control = root.InsertChild(std::make_unique<Control>(), -1);
        control->idName = name;
        control->text = text;
        control->rectangle = design;
        control->anchors = anchors;
        return control;
    }
    UIControl *title = nullptr, *note = nullptr, *cancel = nullptr, *apply = nullptr;
};

class PagePicture : public tsltest::UITest {};

TEST_F(PagePicture, ControlsLaidOutByAnchorsArePaintedWhereTheLayoutPutThem)
{
    auto owned = std::make_unique<AnchoredPage>();
    AnchoredPage* page = owned.get();
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 360, 220, "{9A6E}", false, nullptr, 0, 0, 0);
    const int16_t host = dialog->hostId;
    DGSetDialogTitle(host, GS::UniString::FromUtf8("Anchored page"));

    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-pages"), 1, written, error)) << error;
    ASSERT_EQ(written.size(), 1u);
    std::cout << "the picture is " << written[0] << "\n";

    const auto& area = page->hostView->pageArea;
    const int16_t width = static_cast<int16_t>(area[2] - area[0]), height = static_cast<int16_t>(area[3] - area[1]);
    // The buttons sit at the bottom right, Cancel last, Apply just left of it.
    EXPECT_EQ(page->cancel->rectangleCurrent,
              (ControlRect{static_cast<int16_t>(width - 86), static_cast<int16_t>(height - 30),
                           static_cast<int16_t>(width - 6), static_cast<int16_t>(height - 6)}));
    EXPECT_EQ(page->apply->rectangleCurrent[2], page->cancel->rectangleCurrent[0] - 4);
    EXPECT_EQ(page->note->rectangleCurrent[3], page->cancel->rectangleCurrent[1] - 6);
    EXPECT_EQ(page->title->rectangleCurrent[2], width - 6);

    const dg::Picture picture = dg::PaintDialog(host);
    for (const UIControl* button : {page->cancel, page->apply}) {
        const DGRect r = DGGetItemRect(page->tabPageId, button->itemId);
        EXPECT_EQ(r.left, area[0] + button->rectangleCurrent[0]) << button->idName;
        EXPECT_EQ(picture.At(r.left, r.top), 0xFFADADADu) << button->idName;          // the frame
        EXPECT_EQ(picture.At(r.left + 2, r.top + 2), 0xFFE1E1E1u) << button->idName;  // the face
    }
}

}  // namespace
