// The toolbar's bound settings: the selection mode and the detail level are stored always
// and announced only with an active scene (the detail level after the meshes' display
// buffers were let go), the smoothing switch is announced, and the layout mode shows or
// hides the palette's column and small views, rebuilding the palette only when one changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

using tsltest::ToolbarTest;

// The group's radio button standing for that value.
std::string RadioOf(ui::PageOptions& page, const std::string& group, size_t value)
{
    archiCad::ui::UIControl* control = page.FindControl(group);
    size_t at = 0;
    for (const auto& child : control->children) {
        if (child->ClassName() != "UIRadioButton") continue;
        if (at++ != value) continue;
        if (child->idName.empty()) child->idName = group + "#" + std::to_string(value);
        return child->idName;
    }
    return {};
}

TEST_F(ToolbarTest, SelectionModeAndDetailLevelAreStoredAlwaysAndAnnouncedOnlyWithAScene)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    plugin::Globals& globals = plugin::Globals::Instance();
    TakeEvents(page);

    Click(*page, RadioOf(*page, "selectionMode", 1));
    Click(*page, RadioOf(*page, "detailLevelTS", 2));
    EXPECT_EQ(globals.selectionMode, 1);
    EXPECT_EQ(globals.detailLevelTS, 2);
    EXPECT_TRUE(TakeEvents(page).empty()) << "nothing without a scene";

    te3d::Scene* scene = OpenCube("cube");
    ASSERT_NE(scene, nullptr);
    TakeEvents(page);
    Click(*page, RadioOf(*page, "selectionMode", 0));
    EXPECT_EQ(globals.selectionMode, 0);
    EXPECT_EQ(TakeEvents(page),
              (std::vector<std::string>{"item_selectionChanged (page)", "tsSelectionModeChanged (page)"}));

    te3d::Mesh* mesh = nullptr;
    for (t3d::Item* item : scene->components)
        if (!mesh) mesh = dynamic_cast<te3d::Mesh*>(item);
    ASSERT_NE(mesh, nullptr);
    for (te3d::DisplayBufferSet& set : mesh->displaySets) set.duplicateMap = {0, 1, 2};
    Click(*page, RadioOf(*page, "detailLevelTS", 1));
    EXPECT_EQ(globals.detailLevelTS, 1);
    EXPECT_EQ(TakeEvents(page), (std::vector<std::string>{"tsDetailLevelChanged (page)"}));
    EXPECT_TRUE(mesh->displaySets[0].duplicateMap.empty()) << "both display sets let go";
    EXPECT_TRUE(mesh->displaySets[1].duplicateMap.empty());
}

TEST_F(ToolbarTest, TheSmoothingSwitchIsAnnouncedAndAnotherPagesSelectionModeRefreshesTheRadios)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    TakeEvents(page);
    page->FindControl("isACSmoothingSimulated")->isVisible = true;
    page->RebuildItems(false);
    Click(*page, "isACSmoothingSimulated");
    EXPECT_EQ(TakeEvents(page), (std::vector<std::string>{"itemValueChanged (page)"}));

    // The editor's keys change the mode elsewhere; the toolbar shows it.
    plugin::Globals::Instance().selectionMode = 1;
    archiCad::ui::UIEvent event;
    event.name = "tsSelectionModeChanged";
    page->OnMessage(event);
    const dg::ItemState* material = ItemOf(page->FindControl(RadioOf(*page, "selectionMode", 1)));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->value, 1) << "the Material radio is on";
    plugin::Globals::Instance().selectionMode = 0;
    event.sender = page;
    page->OnMessage(event);
    EXPECT_EQ(material->value, 1) << "its own announcement changes nothing";
}

TEST_F(ToolbarTest, LayoutModeSetsTheColumnAndSmallViewsAndRebuildsOnlyOnAChange)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    ui::PaletteTessaline* palette = Palette();
    archiCad::ui::UIView* right = palette->rootView.FindByIdName("right");
    archiCad::ui::UIView* small = palette->rootView.FindByIdName("smallGLs");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(small, nullptr);
    const struct {
        size_t mode;
        bool right, small, rebuilt;
    } steps[] = {
        {2, false, false, true}, {2, false, false, false}, {1, true, false, true},
        {0, true, true, true},   {0, true, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        // A rebuild replaces the pages' items.
        ui::PageOptions* current = FindToolbar(palette->rootView);
        ASSERT_NE(current, nullptr);
        const uint64_t stamp = current->ItemsStamp();
        Click(*current, RadioOf(*current, "layoutMode", step.mode));
        EXPECT_EQ(plugin::Globals::Instance().layoutMode, static_cast<int16_t>(step.mode));
        EXPECT_EQ(right->isVisible, step.right);
        EXPECT_EQ(small->isVisible, step.small);
        EXPECT_EQ(FindToolbar(palette->rootView)->ItemsStamp() != stamp, step.rebuilt);
    }
    // A value outside the three changes nothing.
    plugin::Globals::Instance().layoutMode = 7;
    EXPECT_FALSE(page->SetPaletteViewVisible("nowhere", false));
}

}  // namespace
