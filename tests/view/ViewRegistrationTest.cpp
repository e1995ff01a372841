// The order a frame registers the view's widgets in, with a scene of placed meshes and a
// camera, drawn off-screen through the production frame: the mesh widgets one per mesh and
// locator placing it, found through the scene's own components only.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/common/SceneClassRegistration.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/vulkan/TestDevice.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/ViewFramePicture.h"
#include "vulkan/scene/ActiveScene.h"

namespace {

std::string TypeName(const tgl::Widget& widget)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(widget).name();
}

std::vector<std::string> RegisteredNames(const tegl::WidgetRegistry& registry)
{
    std::vector<std::string> names;
    for (const tgl::Widget* widget : registry.registered) names.push_back(TypeName(*widget));
    return names;
}

class ViewRegistration : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        savedDebugLevel = tegl::EditorViewSettings().debugLevel;
        // Two meshes: the first placed by two locators, the second by one; and a camera.
        first = gdltest::AddBoxMesh(scene, *gdltest::AddLocator(scene, scene), {0, 0, 0}, {1, 1, 1});
        t3d::Locator* secondPlace = gdltest::AddLocator(scene, scene);
        t3d::ItemX::LinkSlots(secondPlace, "Locator", first, "Geometry");
        firstPlacements = first->GetLocators();
        second = gdltest::AddBoxMesh(scene, *gdltest::AddLocator(scene, scene), {2, 0, 0}, {3, 1, 1});
        scene.AddComponent(new t3d::Camera);
        // A group another item owns, linked into the scene: its mesh is not the scene's.
        auto* group = new t3d::ItemX;
        holder.AddComponent(group);
        auto* foreignPlace = new t3d::Locator;
        group->AddComponent(foreignPlace);
        foreignPlace->AddDestSlot("Geometry");
        auto* foreignMesh = new te3d::Mesh;
        foreignMesh->data.AddBox({5, 0, 0}, {6, 1, 1}, 0);
        group->AddComponent(foreignMesh);
        t3d::ItemX::LinkSlots(foreignPlace, "Locator", foreignMesh, "Geometry");
        scene.components.push_back(group);
        vulkan->SetActiveScene(&scene);
    }
    void TearDown() override
    {
        if (vulkan) vulkan->SetActiveScene(nullptr);
        tegl::EditorViewSettings().debugLevel = savedDebugLevel;
        // The scene must not delete the group its holder owns.
        std::erase_if(scene.components, [&](t3d::Item* item) { return item->GetOwner() == &holder; });
        tsltest::DeviceTest::TearDown();
    }

    t3d::ItemX holder;  // outlives the scene, which links its group
    te3d::Scene scene;
    te3d::Mesh* first = nullptr;
    te3d::Mesh* second = nullptr;
    std::vector<t3d::Locator*> firstPlacements;
    int32_t savedDebugLevel = 0;
};

TEST_F(ViewRegistration, AFrameRegistersTheWidgetsInTheirFixedOrderWithAScene)
{
    struct Case {
        int32_t debugLevel;
        bool togglesAndPointer;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> meshes(3, "tegl::Widget_Mesh");
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The view is small enough that the pointer is always near the axis gizmo: at a raised
    // debug level its zoom column follows it: the column, the row of the zoom button and the
    // fit pair, then the pan button.
    auto fixed = [](bool zoomColumn) {
        std::vector<std::string> names{"tegl::Widget_SceneDimensions", "tegl::Widget_Origin",
                                       "tegl::Widget_SceneNotVisible", "tegl::Widget_Axis"};
        if (zoomColumn)
            names.insert(names.end(), {"tegl::Widget_UILayout_Vertical", "tegl::Widget_UILayout_Horizontal",
                                       "tegl::Widget_UIButton", "tegl::Widget_UILayout_Vertical",
                                       "tegl::Widget_UIButton", "tegl::Widget_UIButton", "tegl::Widget_UIButton"});
        for (const char* name : {"tegl::Widget_LibName", "tegl::Widget_TriangleInfo", "tegl::Widget_Grid",
                                 "tegl::Widget_TriangleScale", "tegl::Widget_Scene", "tegl::Widget_SmallButtons"})
            names.push_back(name);
        // The row's buttons, hidden ones too: they register nothing.
        names.insert(names.end(), 5, "tegl::Widget_UIButton");
        return names;
    };
    const std::vector<Case> cases{
        {1, true,
         join(
             {{"tegl::Widget_FloorBackground"},
              meshes,
              {"tegl::Widget_Camera", "tegl::Widget_SceneShadow"},
              fixed(true),
              {"tegl::Widget_DebugInfo", "tegl::Widget_Schema", "tegl::Widget_SelectionInfo", "tegl::Widget_PixelTest"},
              // The pixel test's spots, registered inside their panel.
              std::vector<std::string>(15, "tegl::Widget_UISpot"),
              {"tegl::Widget_Log", "tegl::Widget_UIToolTip", "tegl::Widget_Cursor"}})},
        {0, false, join({{"tegl::Widget_FloorBackground"}, meshes, fixed(false), {"tegl::Widget_Cursor"}})},
    };
    for (const Case& c : cases) {
        tegl::EditorViewSettings().debugLevel = c.debugLevel;
        tegl::TVView view(vulkan);
        tegl::ViewPage page;
        page.showDebugInfo = page.showNodes = page.showSelectionInfo = page.showPixelTest = page.showLog =
            c.togglesAndPointer;
        view.page = &page;
        view.pointerInside = c.togglesAndPointer ? 1 : 0;
        view.Resize(32, 32);
        ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty()) << c.debugLevel;
        EXPECT_EQ(RegisteredNames(view.registry), c.expected) << "debug level " << c.debugLevel;
        EXPECT_EQ(view.WidgetSet().cameraWidgets.size(), c.debugLevel != 0 ? 1u : 0u);
    }
}

TEST_F(ViewRegistration, OneMeshWidgetPerMeshAndLocatorThroughOwnedComponentsOnly)
{
    ASSERT_EQ(firstPlacements.size(), 2u);
    tegl::TVView view(vulkan);
    view.Resize(16, 16);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    const tegl::TVViewWidgets& set = view.WidgetSet();
    std::vector<std::pair<const te3d::Mesh*, const t3d::Locator*>> made;
    for (const tegl::Widget_Mesh& widget : set.meshWidgets) made.emplace_back(widget.mesh, widget.locator);
    const std::vector<std::pair<const te3d::Mesh*, const t3d::Locator*>> expected{
        {first, firstPlacements[0]}, {first, firstPlacements[1]}, {second, second->GetLocators().at(0)}};
    EXPECT_EQ(made, expected) << "the linked group's mesh has none";
    // Registered in a row, each right after the floor background.
    ASSERT_GE(view.registry.registered.size(), 4u);
    auto widget = set.meshWidgets.begin();
    for (size_t i = 1; i <= 3; ++i, ++widget) EXPECT_EQ(view.registry.registered[i], &*widget) << i;
    // Collected once per scene: the next frame keeps them.
    const tegl::Widget_Mesh* kept = &set.meshWidgets.front();
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    EXPECT_EQ(&set.meshWidgets.front(), kept);
}

TEST_F(ViewRegistration, AnotherActiveSceneTheViewWasNotToldOfGetsWidgetsOfItsOwn)
{
    tegl::TVView view(vulkan);
    view.Resize(16, 16);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    ASSERT_EQ(view.WidgetSet().meshWidgets.size(), 3u);
    // The editor's document closes a scene and makes another active through the record
    // alone; the old scene's meshes may be gone before the view hears of it.
    te3d::Scene other;
    te3d::Mesh* only = gdltest::AddBoxMesh(other, *gdltest::AddLocator(other, other), {0, 0, 0}, {1, 1, 1});
    tegl::SetActiveScene(tegl::MainActiveScene(), &other);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    const tegl::TVViewWidgets& set = view.WidgetSet();
    ASSERT_EQ(set.meshWidgets.size(), 1u);
    EXPECT_EQ(set.meshWidgets.front().mesh, only);
    tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
    ASSERT_FALSE(tgl::CaptureViewFrame(view).pixels.empty());
    EXPECT_TRUE(set.meshWidgets.empty()) << "none kept while no scene is active";
}

}  // namespace
