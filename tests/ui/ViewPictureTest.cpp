// A palette split into views, painted as a user would see it: title bars with their fold
// marks and texts, splitters, handles, dock toggles, the tabs of a view with two pages, the
// pages' texts and the dashed outline of an empty view. The picture is kept in the test's
// output folder.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/dg/DGPicture.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/ViewFixture.h"

namespace {

using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

class TextPage : public RecordingPage {
public:
    TextPage(std::string name, const std::string& text) : RecordingPage(std::move(name))
    {
        AddLabel(text);
        AddButton("Apply");
    }
};

using tsltest::DarkPixels;

class ViewPicture : public tsltest::ViewTest {};

TEST_F(ViewPicture, ASplitPaletteShowsTitlesTabsPagesSplittersAndTheOutlineOfItsEmptyView)
{
    UIDialog* dialog = OpenPalette(520, 320, true);
    UIView& root = dialog->rootView;
    MakeSplit(root, UIView::splitH, {"scene", "side"});
    MakeSplit(View(*dialog, "side"), UIView::splitV, {"lights", "notes"});
    UIView& scene = View(*dialog, "scene");
    scene.title = "Scene";
    scene.splitPercent = 1.5f;
    scene.AttachPage(std::make_unique<TextPage>("shapes", "Three boxes and a sphere"));
    scene.AttachPage(std::make_unique<TextPage>("materials", "Two materials"));
    UIView& lights = View(*dialog, "lights");
    lights.title = "Lights";
    lights.titleStyle = UIView::bold;
    lights.isCollapsable = false;
    lights.AttachPage(std::make_unique<TextPage>("lights", "One sun"));
    UIView& notes = View(*dialog, "notes");
    notes.title = "Notes";
    notes.titleStyle = UIView::italic;
    dialog->Rebuild();
    const int16_t host = dialog->hostId;
    DGSetDialogTitle(host, GS::UniString::FromUtf8("Views"));

    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-dialogs"), 1, written, error)) << error;
    ASSERT_EQ(written.size(), 1u);
    std::cout << "the picture is " << written[0] << "\n";

    const dg::Picture picture = dg::PaintDialog(host);
    auto rect = [&](int16_t item) { return DGGetItemRect(host, item); };
    // Title bars: their colour beside the text, the text itself.
    for (const UIView* view : {&scene, &lights, &notes}) {
        const DGRect title = rect(view->titleItem);
        EXPECT_EQ(picture.At(title.right - 3, title.top + 2), 0xFFD9E1EAu) << view->title;
        EXPECT_GT(DarkPixels(picture, title), 20) << view->title;
    }
    // The fold mark stands left of a foldable title's text only.
    const DGRect sceneTitle = rect(scene.titleItem), lightsTitle = rect(lights.titleItem);
    EXPECT_LT(picture.At(sceneTitle.left + 8, sceneTitle.top + 6) & 0xFF, 0x60u);
    EXPECT_EQ(picture.At(lightsTitle.left + 8, lightsTitle.top + 6), 0xFFD9E1EAu);
    // Splitters, handles and dock toggles.
    const DGRect splitter = rect(scene.splitterItem);
    EXPECT_EQ(picture.At(splitter.left + 1, splitter.top + 3), 0xFFD0D0D0u);
    EXPECT_EQ(picture.At(scene.rectangleCurrent[0] + 1, scene.rectangleCurrent[1] + 1), 0xFFB9B9B9u);
    const DGRect toggle = rect(dialog->dockToggleItems[0]);
    EXPECT_EQ(picture.At(toggle.left + 2, toggle.top + 1), 0xFFA0AFBEu);
    // Two tabs above the page's text, the first selected; the single page of "Lights" has none.
    const DGRect tabs = rect(scene.tabControlItem);
    EXPECT_EQ(picture.At(tabs.left + 3, tabs.top + 3), 0xFFFFFFFFu);
    EXPECT_GT(DarkPixels(picture, {tabs.left, static_cast<int16_t>(tabs.top + 22), tabs.right,
                                   static_cast<int16_t>(tabs.top + 45)}),
              40);
    EXPECT_GT(DarkPixels(picture, rect(lights.tabControlItem)), 30);
    // The empty view's dashed outline below its title.
    const auto& n = notes.rectangleCurrent;
    EXPECT_EQ(picture.At(n[0] + 8, n[1] + 8 + 16), 0xFF969696u);
    EXPECT_EQ(picture.At(n[0] + 8 + 20, n[1] + 8 + 16), 0xFFF0F0F0u);  // a gap of the dashes
}

}  // namespace
