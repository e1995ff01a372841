// Test support for the mesh widget drawn for real: a scene of meshes placed by locators,
// made the device's active scene, and a 3D view looking straight down -z at it off-screen
// on the shared device. Frames come back as pictures through the view's production frame;
// picks go through the view's picking pass. The editor settings the tests change are put
// back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Transform.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/MeshWidget.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/ViewWidgets.h"
#include "vulkan/TVulkan.h"
#include "vulkan/ViewFramePicture.h"

namespace tsltest {

// The view's size and the eye on the z axis; the camera's vertical field of view is π/4.
constexpr uint32_t kViewWidth = 400, kViewHeight = 320;
constexpr float kEyeZ = 3.0f;

// A colour the tests can tell apart in 0 to 255 per channel.
inline Rgba Bytes(const float rgb[3]) { return Expected(rgb[0], rgb[1], rgb[2], kAny); }

class MeshView : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        savedSettings = tegl::EditorViewSettings();
        RegisterSceneClasses();  // before the scene, whose identity record comes from the registry
        scene = std::make_unique<te3d::Scene>();
        vulkan->SetActiveScene(scene.get());
        view = std::make_unique<tegl::TVView>(vulkan);
        view->page = &page;
        view->displayMode = &mode;
        // The pictures judge the meshes alone: the grid, origin and other overlays stay off.
        mode.showOverlays = false;
        view->Resize(kViewWidth, kViewHeight);
        view->ownCamera.fieldOfView = std::numbers::pi_v<float> / 4.0f;
        view->ownCamera.transform.t = {0, 0, kEyeZ};
        view->ownCamera.target = {0, 0, 0};
        view->camera = &view->ownCamera;
    }
    void TearDown() override
    {
        view.reset();
        if (vulkan) vulkan->SetActiveScene(nullptr);
        scene.reset();
        tegl::EditorViewSettings() = savedSettings;
        DeviceTest::TearDown();
    }

    // A new empty scene made active, the view's mesh widgets of the old one dropped.
    void ResetScene()
    {
        view->OnEvent(tgl::kEventActiveSceneChanged, 0, 0);
        view->registry.ResetHover();
        view->pointerInside = 0;
        vulkan->SetActiveScene(nullptr);
        scene = std::make_unique<te3d::Scene>();
        vulkan->SetActiveScene(scene.get());
    }
    t3d::Locator* AddLocator(t3d::ItemX& parent)
    {
        auto* locator = new t3d::Locator;
        scene->AddComponent(locator);
        if (!locator->FindDestSlot("Geometry")) locator->AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(&parent, "parent", locator, "children");
        return locator;
    }
    // Moves the locator's placement to the position.
    static void Place(t3d::Locator& locator, double x, double y, double z)
    {
        for (size_t i = 0; i < locator.ComponentCount(); ++i)
            if (t3d::Item::IsKind(t3d::Transform::StaticClassInfo(), locator.Component(i))) {
                static_cast<t3d::Transform*>(locator.Component(i))->position = {x, y, z};
                return;
            }
        ADD_FAILURE() << "the locator has no transform";
    }
    // A material drawn flat in its diffuse colour by the floor variant of the solid pass.
    te3d::Material* AddMaterial(float r, float g, float b)
    {
        auto* material = new te3d::Material;
        scene->AddComponent(material);
        material->diffuse = {r, g, b};
        material->mode2D = 1;  // "flat"
        return material;
    }
    // A mesh of one part per material (null: a part without material), placed by the
    // locator; `build` fills its data, polygon groups naming the parts.
    template <typename Build>
    te3d::Mesh* AddMesh(t3d::Locator& locator, std::initializer_list<te3d::Material*> materials, Build build)
    {
        auto* mesh = new te3d::Mesh;
        build(mesh->data);
        for (te3d::Material* material : materials) {
            auto* part = new t3d::GeomPart;
            mesh->AddComponent(part);
            if (material) part->SetMaterial(material);
        }
        mesh->Rebuild();
        scene->AddComponent(mesh);
        t3d::ItemX::LinkSlots(&locator, "Locator", mesh, "Geometry");
        return mesh;
    }
    // The cube -h..h whose face towards the eye (+z) is part 1 and the rest part 0.
    te3d::Mesh* AddTwoPartCube(t3d::Locator& locator, double h, te3d::Material* sides, te3d::Material* front)
    {
        return AddMesh(locator, {sides, front}, [h](t3d::MeshData& data) {
            data.AddBox({-h, -h, -h}, {h, h, h}, 0);
            data.polygons[FrontPolygon(data)].group = 1;
        });
    }
    // A flat polygon of n corners on the circle of the radius about (cx, cy) in z = 0,
    // facing the eye: n vertices, n edges.
    static void AddRegularPolygon(t3d::MeshData& data, uint32_t n, double cx, double cy, double radius)
    {
        if (!data.positionMap) data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        std::vector<uint32_t> corners;
        for (uint32_t k = 0; k < n; ++k) {
            const double a = 2.0 * std::numbers::pi * k / n;
            data.AddVertex({cx + radius * std::cos(a), cy + radius * std::sin(a), 0.0});
            corners.push_back(k);
        }
        data.AddPolygon(corners);
    }
    // The polygon whose corners all lie at the largest z.
    static uint32_t FrontPolygon(const t3d::MeshData& data)
    {
        uint32_t best = 0;
        double bestZ = -1e300;
        for (uint32_t p = 0; p < data.polygons.size(); ++p) {
            double z = 0;
            const t3d::MeshPolygon& polygon = data.polygons[p];
            for (uint32_t k = 0; k < polygon.count; ++k)
                z += data.positionMap->values[data.CornerVertex(data.corners[polygon.first + k])].z;
            if (z / polygon.count > bestZ) {
                bestZ = z / polygon.count;
                best = p;
            }
        }
        return best;
    }

    // The pixel of a world point for the pinhole camera at (0, 0, kEyeZ) looking down -z.
    static tvect::V2<float> PixelOf(double x, double y, double z)
    {
        const double perPixel = (kEyeZ - z) * std::tan(std::numbers::pi / 8.0) / (kViewHeight / 2.0);
        return {static_cast<float>(kViewWidth / 2.0 + x / perPixel),
                static_cast<float>(kViewHeight / 2.0 - y / perPixel)};
    }

    Frame Capture()
    {
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        EXPECT_EQ(picture.width, kViewWidth);
        return Frame{picture.width, picture.height, picture.pixels};
    }
    // Picks at the pixel as a pointer move there does, so that the next frames show the hover.
    void PointAt(float x, float y, int32_t modifiers = 0)
    {
        view->pointerInside = 1;
        view->mouse.currentPosition[0] = view->mouse.pressPosition[0] = x;
        view->mouse.currentPosition[1] = view->mouse.pressPosition[1] = y;
        view->mouse.modifiers = view->mouse.pressModifiers = modifiers;
        const float at[2] = {x, y};
        view->registry.PickAt(at, 0.0f);
    }
    tegl::Widget_Mesh& WidgetOf(const te3d::Mesh* mesh)
    {
        for (tegl::Widget_Mesh& widget : view->WidgetSet().meshWidgets)
            if (widget.mesh == mesh) return widget;
        ADD_FAILURE() << "no widget for the mesh";
        return view->WidgetSet().meshWidgets.front();
    }

    tegl::ViewEditorSettings savedSettings;
    std::unique_ptr<te3d::Scene> scene;
    tegl::ViewPage page;
    tegl::ViewDisplayMode mode;
    std::unique_ptr<tegl::TVView> view;
};

}  // namespace tsltest
