// The property page over the sample cube opened in the editor: the page is made as the
// palette and the page opener make it, its lists filled from the selection the test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/OpenCommands.h"
#include "Src/PageProperties.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Locator.h"
#include "tests/shell/EditorFixture.h"

namespace tsltest {

class PagePropertiesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
        archiCad::ui::UIContext::Get().CloseAllDialogs();  // the page stands alone here
        scene = Document().ActiveScene();
        ASSERT_NE(scene, nullptr);
        scene->DeselectAll();
        page = std::make_unique<ui::PageProperties>("Properties", "Properties");
        EventNames();
    }
    void TearDown() override
    {
        page.reset();
        EditorTest::TearDown();
    }

    // The first component of the scene of that kind (and id, when given).
    template <class X>
    X* Find(const std::string& id = {}) const
    {
        for (size_t i = 0; i < scene->ComponentCount(); ++i) {
            t3d::Item* item = scene->Component(i);
            if (item->IsSlot() || (!id.empty() && item->GetId() != id)) continue;
            if (auto* found = dynamic_cast<X*>(item)) return found;
        }
        return nullptr;
    }
    // Selects exactly these items and rebuilds the page.
    void Select(const std::vector<t3d::Item*>& items)
    {
        scene->DeselectAll();
        for (t3d::Item* item : items) item->SetSelected(true);
        page->Rebuild(false);
    }
    archiCad::ui::UIBindedControl& Control(const std::string& name)
    {
        archiCad::ui::UIBindedControl* control = page->FindBindedControl(name);
        EXPECT_NE(control, nullptr) << name;
        static archiCad::ui::UIBindedControl none;
        return control ? *control : none;
    }
    bool Shown(const std::string& name) { return Control(name).shown; }
    bool Visible(const std::string& name) { return Control(name).isVisible; }
    // A change (6) or click (4) of the control, as the framework delivers it.
    std::vector<std::string> Act(const std::string& name, int16_t message)
    {
        bool cancel = false, handled = false;
        archiCad::ui::UIBindedControl& control = Control(name);
        page->BeginControlAction(control, message, cancel);
        page->OnControlAction(control, message, 0, handled);
        page->EndControlAction(control, message);
        return EventNames();
    }
    // The page's own lists by class.
    size_t Count(const tclass::ClassInfo& record) const
    {
        const tclass::ObjectList* objects = page->ObjectsOf(record);
        return objects ? objects->size() : 0;
    }

    te3d::Scene* scene = nullptr;
    std::unique_ptr<ui::PageProperties> page;
};

}  // namespace tsltest
