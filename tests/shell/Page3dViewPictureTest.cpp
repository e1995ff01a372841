// The 3D view page and its options pop-up as a user sees them: each page built from its
// built-in layout in a palette of its own and painted, the pictures kept in the test's
// output folder. The strip lies along the bottom of the view page, below the view's item.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "LIB_ArchiCad/UIView.h"
#include "Src/ClassRegistration.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewOptions.h"
#include "platform/dg/DGPicture.h"
#include "tclass/ClassInfo.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIDialog;

// Opens each page in a real dialog, paints it to a picture file and then checks the layout by the
// controls' current rectangles. These hold left, top, right and bottom in that order, so index 3
// is a lower edge and index 0 a left one. The classes are registered and numbered once for the
// whole suite, before the first page is built from its layout. The pictures are there to be looked
// at; the checks rest on the rectangles and visibility alone.
class Page3dViewPicture : public tsltest::UITest {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        // Numbering comes after registration because it works on the classes registered by then.
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    static std::string Paint()
    {
        std::vector<std::string> written;
        std::string error;
        // A failed write is reported but does not stop the test, so the layout is still checked;
        // the caller gets an empty path if nothing was written.
        EXPECT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-pages"), 1, written, error)) << error;
        if (written.empty()) return {};
        std::cout << "the picture is " << written[0] << "\n";
        return written[0];
    }
};

TEST_F(Page3dViewPicture, TheStripLiesAlongTheBottomBelowTheView)
{
    auto owned = std::make_unique<ui::Page3dView>("3dView_1", "3D View");
    // The plain pointer is taken before the page is moved into the dialog, which owns it from then
    // on; the unique_ptr is empty after that.
    ui::Page3dView* page = owned.get();
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 600, 400, "{3D71E0}", false, nullptr, 0, 0, 0);
    ASSERT_NE(dialog, nullptr);
    Paint();
    const archiCad::ui::UIControl* view = page->FindControl("GView");
    const archiCad::ui::UIControl* options = page->FindControl("options");
    const archiCad::ui::UIControl* thumbnail = page->FindControl("thumbnail");
    ASSERT_TRUE(view && options && thumbnail);
    const auto& area = page->hostView->pageArea;
    // The height comes from the page's real area rather than the 400 asked for. If it were 400,
    // the view would end at 380, the options button at 396 and the thumbnail button at 400.
    const int16_t height = static_cast<int16_t>(area[3] - area[1]);
    EXPECT_EQ(view->rectangleCurrent[3], height - 20) << "the view leaves 20 for the strip";
    EXPECT_EQ(options->rectangleCurrent[3], height - 4);
    EXPECT_EQ(thumbnail->rectangleCurrent[3], height);
    EXPECT_GT(thumbnail->rectangleCurrent[0], options->rectangleCurrent[2]) << "the strip runs left to right";
    EXPECT_FALSE(page->FindControl("GROUP_DG")->isVisible) << "the debug group only in debug mode";
}

TEST_F(Page3dViewPicture, TheOptionsShowTheirRollsOneBelowTheOther)
{
    ui::Page3dView viewPage("3dView_1", "3D View");
    // The field of view row is visible only for the perspective camera, so the camera is chosen
    // before the options page is built from this page.
    viewPage.variables.viewCam = tegl::kCameraPerspective;
    auto owned = std::make_unique<ui::Page3dViewOptions>("", "", viewPage);
    ui::Page3dViewOptions* options = owned.get();
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 300, 390, "{3D71E1}", false, nullptr, 0, 0, 0);
    ASSERT_NE(dialog, nullptr);
    Paint();
    const archiCad::ui::UIControl* fieldOfView = options->FindControl("FOV");
    const archiCad::ui::UIControl* sun = options->FindControl("useACSun");
    const archiCad::ui::UIControl* vertexIds = options->FindControl("showVertexIdForSelected");
    ASSERT_TRUE(fieldOfView && sun && vertexIds);
    // The lower edge of one row lies above the upper edge of the other, which rules out any
    // overlap as well as a wrong order.
    EXPECT_LT(fieldOfView->rectangleCurrent[3], sun->rectangleCurrent[1]);
    EXPECT_FALSE(vertexIds->IsVisibleInTree()) << "the debug geometry roll is never shown";
}

}  // namespace
