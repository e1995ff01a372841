// A 3D view page as the palette makes it, with a view window in its "GView" control over the
// shared test device, and an active scene of one box with its material. The window's thread
// is not started: the page is called on the test's thread as the UI thread calls it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIOpenGL.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/shell/ShellClasses.h"
#include "tests/vulkan/TestDevice.h"
#include "view/Snapshot.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"

namespace tsltest {

class Page3dViewTest : public DeviceTest {
protected:
    static void SetUpTestSuite() { PrepareShellClasses(); }
    void SetUp() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        archiCad::ui::UIContext::Get().RecordEvents(true);
        plugin::Globals::Instance().InstallSnapshots(vulkan);
        scene = std::make_unique<te3d::Scene>();
        // A box far to the side of where the camera looks.
        box = gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {20, 20, 0}, {22, 21, 1});
        vulkan->SetActiveScene(scene.get());
        page = std::make_unique<ui::Page3dView>("3dView_1", "3D View");
        AttachWindow(*page);
    }
    void TearDown() override
    {
        page.reset();
        if (vulkan) vulkan->SetActiveScene(nullptr);
        scene.reset();
        tegl::Snapshots().device = nullptr;
        archiCad::ui::UIContext::Get().TakeRecordedEvents();
        archiCad::ui::UIContext::Get().RecordEvents(false);
        DeviceTest::TearDown();
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }

    // A window for the page's view, owned by its "GView" control as the page's own creation
    // leaves it, looking through the preset of the page's viewCam.
    tegl::Window& AttachWindow(ui::Page3dView& target)
    {
        auto* host = dynamic_cast<archiCad::ui::UIOpenGL*>(target.FindControl("GView"));
        EXPECT_NE(host, nullptr) << "the layout holds the view's control";
        auto window =
            std::make_unique<tegl::Window>(vulkan, target.variables, target.presets[target.variables.viewCam]);
        window->view3D.Resize(200, 150);
        tegl::Window& made = *window;
        target.variables.window = &made;
        if (host) host->window = std::move(window);
        return made;
    }
    tegl::Window& Window() const { return *page->Window(); }

    void Send(const std::string& name, void* sender = nullptr, void* data = nullptr)
    {
        archiCad::ui::UIEvent event;
        event.name = name;
        event.sender = sender;
        event.data = data;
        page->OnMessage(event);
    }
    static std::vector<std::string> TakeEventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents()) names.push_back(event.name);
        return names;
    }

    std::unique_ptr<te3d::Scene> scene;
    te3d::Mesh* box = nullptr;
    std::unique_ptr<ui::Page3dView> page;
};

}  // namespace tsltest
