// The 3D view page and its options pop-up as a user sees them: each page built from its
// built-in layout in a palette of its own and painted, the pictures kept in the test's
// output folder. The strip lies along the bottom of the view page, below the view's item;
// the options show the field of view as an angle, and a typed colour moves the swatch.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <numbers>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIColor.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/ClassRegistration.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewOptions.h"
#include "platform/dg/DGPicture.h"
#include "tclass/ClassInfo.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIDialog;

class Page3dViewPicture : public tsltest::UITest {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    static std::string Paint()
    {
        std::vector<std::string> written;
        std::string error;
        EXPECT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-pages"), 1, written, error)) << error;
        if (written.empty()) return {};
        std::cout << "the picture is " << written[0] << "\n";
        return written[0];
    }
};

TEST_F(Page3dViewPicture, TheStripLiesAlongTheBottomBelowTheView)
{
    auto owned = std::make_unique<ui::Page3dView>("3dView_1", "3D View");
    ui::Page3dView* page = owned.get();
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 600, 400, "{3D71E0}", false, nullptr, 0, 0, 0);
    ASSERT_NE(dialog, nullptr);
    Paint();
    const archiCad::ui::UIControl* view = page->FindControl("GView");
    const archiCad::ui::UIControl* options = page->FindControl("options");
    const archiCad::ui::UIControl* thumbnail = page->FindControl("thumbnail");
    ASSERT_TRUE(view && options && thumbnail);
    const auto& area = page->hostView->pageArea;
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
    EXPECT_LT(fieldOfView->rectangleCurrent[3], sun->rectangleCurrent[1]);
    EXPECT_FALSE(vertexIds->IsVisibleInTree()) << "the debug geometry roll is never shown";
}

archiCad::ui::UIEdit* EditIn(archiCad::ui::UIControl& control)
{
    for (auto& child : control.children)
        if (auto* edit = dynamic_cast<archiCad::ui::UIEdit*>(child.get())) return edit;
    return nullptr;
}

TEST_F(Page3dViewPicture, TheFieldOfViewShowsAsAnAngleAndAColourEditMovesTheSwatch)
{
    ui::Page3dView viewPage("3dView_1", "3D View");
    viewPage.variables.viewCam = tegl::kCameraPerspective;
    auto owned = std::make_unique<ui::Page3dViewOptions>("", "", viewPage);
    ui::Page3dViewOptions* options = owned.get();
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 300, 390, "{3D71E2}", false, nullptr, 0, 0, 0);
    ASSERT_NE(dialog, nullptr);
    archiCad::ui::UIEdit* fieldOfView = EditIn(*options->FindControl("FOV"));
    ASSERT_NE(fieldOfView, nullptr);
    ASSERT_NE(fieldOfView->itemId, 0);
    EXPECT_NEAR(fieldOfView->shownValue, std::numbers::pi / 4, 1e-6) << "radians into the angle edit";
    EXPECT_NEAR(fieldOfView->DisplayRealValue(), 45.0, 1e-4) << "shown in degrees";

    archiCad::ui::UIColor* swatch = nullptr;
    for (archiCad::ui::UIBindedControl* bound : options->boundControls)
        if (auto* colour = dynamic_cast<archiCad::ui::UIColor*>(bound)) swatch = colour;
    ASSERT_NE(swatch, nullptr);
    const auto swatchRed = [&] {
        const dg::Picture picture = dg::PaintDialog(dialog->hostId);
        const DGRect r = DGGetItemRect(swatch->DialogId(), swatch->itemId);
        return (picture.At((r.left + r.right) / 2, (r.top + r.bottom) / 2) >> 16) & 0xFF;
    };
    EXPECT_LT(swatchRed(), 8u) << "black at first";

    // The red component typed: the swatch bound to the same colour is refreshed with it.
    viewPage.variables.customColorBackground[0] = 0.75f;
    auto* red = options->FindBindedControl("customColorBackground[0]");
    ASSERT_NE(red, nullptr);
    bool handled = false;
    options->OnControlAction(*red, DG_MSG_CHANGE, 0, handled);
    EXPECT_NEAR(static_cast<double>(swatchRed()), 191.0, 2.0);
    Paint();
}

}  // namespace
