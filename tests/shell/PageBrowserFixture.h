// Test helpers of the browser palette: a folder tree of model files of several formats made
// from the project's fixtures, the palette opened and closed by its menu command as a user
// does, its list as the host's list view holds it, and the user's actions on the list (a
// selection, a double click, a context menu, a tool tip) as the host delivers them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/MenuCommands.h"
#include "Src/MenuTable.h"
#include "Src/PageBrowser.h"
#include "Src/PageOpener.h"
#include "Src/PaletteGuids.h"
#include "foundation/InstallationFolders.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ResourceFile.h"
#include "platform/standin/StandInHost.h"
#include "tests/shell/EditorFixture.h"
#include "tests/vulkan/TestDevice.h"
#include "view/Snapshot.h"

namespace tsltest {

class BrowserTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        dg::ClearUserActions();
        host::HostContextMenus::Get().Reset();
        archiCad::ui::UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
        // The add-on's menus, whose items the open palette marks.
        host::ResourceFile resources;
        std::string error;
        ASSERT_TRUE(resources.Read(TSL_RESOURCE_FILE, error)) << error;
        host::HostRegistrations::Get().Install();
        host::HostRegistrations::Get().SetResources(resources);
        ASSERT_EQ(plugin::RegisterMenus(), NoError);
        plugin::Globals::Instance().BuildIconTable();
        device = Device();
        plugin::Globals::Instance().InstallSnapshots(device);
        // models: chair.fbx, CHAIR.OBJ (with its material and texture), notes.txt; the
        // folders cabinet (stand.dae, and deep with box.stl) and Chairs (empty).
        const std::filesystem::path fixtures = std::string(TSL_TEST_DATA) + "/models";
        const std::filesystem::path models = folder_ / "models";
        std::filesystem::create_directories(models / "cabinet" / "deep");
        std::filesystem::create_directories(models / "Chairs");
        std::filesystem::copy_file(fixtures / "cube.fbx", models / "chair.fbx");
        std::filesystem::copy_file(fixtures / "cube.obj", models / "CHAIR.OBJ");
        std::filesystem::copy_file(fixtures / "cube.mtl", models / "cube.mtl");
        std::filesystem::copy_file(fixtures / "checker.tga", models / "checker.tga");
        std::filesystem::copy_file(fixtures / "cube.dae", models / "cabinet" / "stand.dae");
        std::filesystem::copy_file(fixtures / "cube.stl", models / "cabinet" / "deep" / "box.stl");
        std::ofstream(models / "notes.txt") << "not a model\n";
        // Another user folder with the same names.
        std::filesystem::create_directories(folder_ / "other");
        std::filesystem::copy_file(fixtures / "cube.fbx", folder_ / "other" / "chair.fbx");
    }
    void TearDown() override
    {
        tegl::Snapshots().device = nullptr;
        dg::ClearUserActions();
        host::HostContextMenus::Get().Reset();
        EditorTest::TearDown();
        archiCad::ui::UIContext::Get().SetPageOpener(nullptr);
        host::HostRegistrations::Get().Reset();
    }

    // A folder of the test's tree in the program's form.
    std::string Folder(const std::string& relative) const { return win::FromHostPath((folder_ / relative).string()); }
    bool OnDisk(const std::string& relative) const { return std::filesystem::exists(folder_ / relative); }
    static std::string StateFile() { return tutil::GetDataFolder() + "\\" + ui::PageBrowser::kStateFileName; }

    // "Browser..." as the user chooses it: it opens the palette, or closes it while open.
    static void ChooseBrowserMenu()
    {
        API_MenuParams params{};
        params.menuItemRef.menuResID = plugin::kBrowserMenu;
        params.menuItemRef.itemIndex = 1;
        plugin::HandleMenuCommand(&params);
    }
    static ui::PageBrowser* Page()
    {
        archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialog(plugin::kBrowserPaletteGuid);
        if (!dialog || dialog->rootView.Pages().empty()) return nullptr;
        return dynamic_cast<ui::PageBrowser*>(dialog->rootView.Pages()[0].get());
    }
    static ui::PageBrowser& OpenBrowser()
    {
        if (!Page()) ChooseBrowserMenu();
        ui::PageBrowser* page = Page();
        if (!page) throw std::runtime_error("the browser palette did not open");
        return *page;
    }

    static const dg::ListViewState& List(const ui::PageBrowser& page)
    {
        static const dg::ListViewState none;
        const dg::ListViewState* list = dg::FindListView(page.tabPageId, page.listItem);
        return list ? *list : none;
    }
    static std::vector<std::string> Texts(const ui::PageBrowser& page)
    {
        std::vector<std::string> texts;
        for (const dg::ListViewEntry& entry : List(page).entries) texts.push_back(entry.text);
        return texts;
    }
    // Each item's icon resource, 0 for a picture made from an image.
    static std::vector<int16_t> Icons(const ui::PageBrowser& page)
    {
        std::vector<int16_t> icons;
        for (const dg::ListViewEntry& entry : List(page).entries) icons.push_back(entry.image.ResourceId());
        return icons;
    }
    static int16_t ItemOf(const ui::PageBrowser& page, const std::string& text)
    {
        const std::vector<std::string> texts = Texts(page);
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return static_cast<int16_t>(i + 1);
        ADD_FAILURE() << "no list item \"" << text << "\"";
        return 0;
    }

    // The scripted user's line on the list, its item named by its text.
    static bool OnList(ui::PageBrowser& page, const std::string& verb, const std::string& text)
    {
        dg::UserAction action;
        action.kind = verb == "open" ? dg::UserActionKind::doubleClickRow : dg::UserActionKind::selectRows;
        action.dialogId = page.tabPageId;
        action.item = page.listItem;
        action.value = ItemOf(page, text);
        action.text = std::to_string(action.value);
        return dg::PerformUserAction(action, page.tabPageId);
    }
    static bool Open(ui::PageBrowser& page, const std::string& text) { return OnList(page, "open", text); }
    static bool Select(ui::PageBrowser& page, const std::string& text) { return OnList(page, "select", text); }
    // The folder dialog answers `folder` when the add-folder entry is clicked.
    static void AddFolder(ui::PageBrowser& page, const std::string& folder)
    {
        dg::UserAction answer;
        answer.kind = dg::UserActionKind::chooseFolder;
        answer.text = folder;
        dg::QueueUserAction(answer);
        DGListViewSelectItem(page.tabPageId, page.listItem, 0, false);
        Select(page, "(Add Folder)");
    }
    // The context menu asked for over the list, answered with `choice`; the menu's lines.
    static std::vector<std::string> ContextMenu(ui::PageBrowser& page, const std::string& choice)
    {
        if (!choice.empty()) host::HostContextMenus::Get().QueueChoice(choice);  // none: dismissed
        const size_t before = host::HostContextMenus::Get().Shown().size();
        DGContextMenuMsgData at{100, 100};
        dg::SendMessage(page.tabPageId, DG_MSG_CONTEXTMENU, page.listItem, reinterpret_cast<DGMessageData>(&at));
        const std::vector<host::ContextMenuRecord> shown = host::HostContextMenus::Get().Shown();
        return shown.size() > before ? shown.back().lines : std::vector<std::string>{};
    }
    // The next text box is answered with `typed` over the text it shows and OK.
    static void AnswerTextBox(const std::string& shows, const std::string& typed)
    {
        std::string error;
        for (const std::string& line : {"type \"" + shows + "\" " + typed, std::string("click OK")}) {
            dg::UserAction action;
            ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
            dg::QueueUserAction(action);
        }
    }
    static std::vector<host::AlertRecord> Alerts() { return host::StandInHost::Get().Alerts(); }

    tegl::TVulkan* device = nullptr;
};

}  // namespace tsltest
