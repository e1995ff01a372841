// The toolbar as the user meets it: the editor palette opened with the shared test device,
// its top strip holding the toolbar page; helpers that act on the toolbar's items as the
// host's dialog manager reports a user's clicks and choices, and that read what the items
// show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/MenuTable.h"
#include "Src/OpenCommands.h"
#include "Src/PageOpener.h"
#include "Src/PageOptions.h"
#include "Src/PaletteGuids.h"
#include "Src/PaletteTessaline.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ResourceFile.h"
#include "tests/vulkan/TestDevice.h"

namespace tsltest {

class ToolbarTest : public BatchTest {
protected:
    void SetUp() override
    {
        device = Device();
        ASSERT_NE(device, nullptr) << "no Vulkan device could be started";
        BatchTest::SetUp();
        dg::Reset();
        archiCad::ui::UIDialog::Reset();
        host::ResourceFile resources;
        std::string error;
        ASSERT_TRUE(resources.Read(TSL_RESOURCE_FILE, error)) << error;
        host::HostRegistrations::Get().Reset();
        host::HostRegistrations::Get().SetResources(resources);
        host::HostRegistrations::Get().Install();
        ASSERT_EQ(plugin::RegisterMenus(), NoError);
        plugin::Globals::Instance().vulkan.reset(device);
        archiCad::ui::UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
        host::HostContextMenus::Get().Reset();
        ui::PageOptions::askCreatePage = &ui::AskCreateLibraryObjectPage;
        ClearUndoRing();
        archiCad::ui::UIContext::Get().RecordEvents(true);
        plugin::Globals& globals = plugin::Globals::Instance();
        savedSettings_ = {globals.layoutMode, globals.selectionMode, globals.detailLevelTS,
                          globals.setAndActivateObjectTool};
    }
    void TearDown() override
    {
        plugin::Globals& globals = plugin::Globals::Instance();
        globals.layoutMode = savedSettings_[0];
        globals.selectionMode = savedSettings_[1];
        globals.detailLevelTS = savedSettings_[2];
        globals.setAndActivateObjectTool = static_cast<uint8_t>(savedSettings_[3]);
        ui::PageOptions::askCreatePage = &ui::AskCreateLibraryObjectPage;
        ClearUndoRing();
        host::HostContextMenus::Get().Reset();
        archiCad::ui::UIContext::Get().CloseAllDialogs();
        archiCad::ui::UIContext::Get().RecordEvents(false);
        archiCad::ui::UIContext::Get().SetPageOpener(nullptr);
        dg::Reset();
        globals.vulkan.release();  // the test program owns its device
        device->deviceResourcesReady = true;
        host::HostRegistrations::Get().Reset();
        BatchTest::TearDown();
    }

    static ui::PaletteTessaline* Palette()
    {
        return dynamic_cast<ui::PaletteTessaline*>(archiCad::ui::UIContext::Get().FindDialog(plugin::kMainPaletteGuid));
    }
    static ui::PageOptions* FindToolbar(const archiCad::ui::UIView& view)
    {
        for (const auto& page : view.Pages())
            if (auto* toolbar = dynamic_cast<ui::PageOptions*>(page.get())) return toolbar;
        for (const auto& child : view.Children())
            if (ui::PageOptions* toolbar = FindToolbar(*child)) return toolbar;
        return nullptr;
    }
    // The editor palette, opened as the editor command opens it, and its toolbar.
    static ui::PageOptions* OpenToolbar()
    {
        plugin::OpenPageByName("Tessaline", nullptr);
        ui::PaletteTessaline* palette = Palette();
        return palette ? FindToolbar(palette->rootView) : nullptr;
    }
    // The sample cube opened in the editor as "Open 3D Model..." opens it.
    te3d::Scene* OpenCube(const std::string& name)
    {
        if (!plugin::OpenFileInEditor(CubeNamed(name), "")) return nullptr;
        archiCad::ui::UIContext::Get().DispatchAllEvents();
        return Document().ActiveScene();
    }
    static SceneDocument& Document() { return plugin::Globals::Instance().Document(); }

    static const dg::ItemState* ItemOf(const archiCad::ui::UIControl* control)
    {
        return control && control->itemId != 0 ? dg::FindItem(control->DialogId(), control->itemId) : nullptr;
    }
    static bool Visible(ui::PageOptions& page, const std::string& name)
    {
        const dg::ItemState* item = ItemOf(page.FindControl(name));
        return item && item->visible;
    }
    // The user's click on the control's item (a radio button comes on), or the choice of
    // entry `value` of a split button's list.
    static void Click(ui::PageOptions& page, const std::string& name)
    {
        archiCad::ui::UIControl* control = page.FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_NE(control->itemId, 0) << name;
        dg::UserAction action;
        action.kind = dg::UserActionKind::click;
        action.item = control->itemId;
        action.dialogId = control->DialogId();
        ASSERT_TRUE(dg::PerformUserAction(action, 0)) << name;
    }
    static void Choose(ui::PageOptions& page, const std::string& name, int32_t value)
    {
        archiCad::ui::UIControl* control = page.FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_NE(control->itemId, 0) << name;
        DGSetItemValLong(control->DialogId(), control->itemId, value);
        page.DispatchItemMessage(DG_MSG_CHANGE, control->itemId, 0);
    }

    // The global undo ring emptied: no group to undo or redo.
    static void ClearUndoRing()
    {
        plugin::UndoStack& ring = plugin::Globals::Instance().UndoStack;
        for (plugin::UndoGroup& group : ring.ring) {
            group.Clear();
            group.name.clear();
        }
        ring.writeIndex = ring.undoCount = ring.redoCount = 0;
    }
    // A recorded group of that name holding one record that does nothing.
    static void RecordGroup(const std::string& name)
    {
        plugin::UndoStack& ring = plugin::Globals::Instance().UndoStack;
        const int32_t level = ring.BeginGroup(name);
        ring.current->elements.push_back(new plugin::UndoElement);
        ring.EndGroup(level);
    }

    // The events posted since the last call, with whether the page sent them.
    static std::vector<std::string> TakeEvents(const void* page)
    {
        std::vector<std::string> names;
        for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents())
            names.push_back(event.name + (event.sender == page && page ? " (page)" : ""));
        return names;
    }

    tegl::TVulkan* device = nullptr;

private:
    std::vector<int32_t> savedSettings_;
};

}  // namespace tsltest
