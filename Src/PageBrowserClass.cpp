// The browser page's class: its descriptor with the two binding slots and five variables,
// its registration, its construction from the built-in layout with the saved state, the
// state file written when the palette closes, its opening, its controls' actions and the
// list items' tool tips.
#include "Src/PageBrowser.h"

#include "LIB_ArchiCad/controls/UIGroup.h"
#include "LIB_ArchiCad/controls/UIRoll.h"
#include "Src/Globals.h"
#include "Src/MenuTable.h"
#include "Src/PageLayoutSources.h"
#include "Src/achost/HostMenus.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "platform/dg/DGListView.h"
#include "resources/layouts/ui_PageBrowser_LAYOUT.h"
#include "tclass/MemberOffset.h"

namespace ui {

namespace {

std::string StatePath() { return tutil::JoinPath(tutil::GetDataFolder(), PageBrowser::kStateFileName); }

// The check mark of both menu items that toggle the palette: 2 while it is open, 0 after.
void MarkMenuItems(int32_t flags)
{
    achost::SetMenuItemFlags(plugin::kBrowserMenu, 1, flags);
    achost::SetMenuItemFlags(plugin::kBrowserPaletteMenu, 1, flags);
}

}  // namespace

PageBrowser::Dress::Dress()
{
    AddSlot("list")->key = 0;
    AddSlot("path")->key = 1;
    AddInt32Var("browser_thumbnailSize", TCLASS_OFFSET(PageBrowser, browser_thumbnailSize));
    // The filter starts empty at every opening.
    AddStringVar("browser_nameFilter", TCLASS_OFFSET(PageBrowser, browser_nameFilter))->SetSaved(false);
    AddStringVar("browser_root", TCLASS_OFFSET(PageBrowser, browser_root));
    AddStringVar("browser_userFolders", TCLASS_OFFSET(PageBrowser, browser_userFolders));
    AddStringVar("browser_subFolder", TCLASS_OFFSET(PageBrowser, browser_subFolder));
}

void PageBrowser::RegisterAtStartUp() { RegisterClass("Browser", tutil::Guid{}); }

PageBrowser::PageBrowser(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    bindables.AddClass(StaticClassInfo().dress);
    bindables.AddClass(plugin::Globals::StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PageBrowser", ui_PageBrowser_LAYOUT);
    LoadLayout();
    bindables.AddInstance(&plugin::Globals::Instance());
    bindables.AddInstance(this);
    LoadText(StatePath());  // a missing or unreadable file leaves the defaults
}

PageBrowser::~PageBrowser()
{
    thumbnailIcons.clear();
    // The data folder may not exist yet on a first run.
    if (tutil::CreateFolderPath(tutil::GetDataFolder())) SaveText(StatePath());
    MarkMenuItems(0);
}

void PageBrowser::OnOpen()
{
    const archiCad::ui::UIControl* list = FindControl("list");
    const archiCad::ui::UIControl* path = FindControl("path");
    if (!list || !path || list->itemId == 0) return;
    listItem = list->itemId;
    pathItem = path->itemId;
    DGListViewSetItemSize(tabPageId, listItem, 110, 140);
    DGListViewSetImageSize(tabPageId, listItem, 100, 100);
    DGListViewSetBackground(tabPageId, listItem, DG_LVB_DIALOG);
    DGListViewSetHelpStyle(tabPageId, listItem, DG_LVHS_LISTITEM);
    BuildList();
    ApplyThumbnailSize();
    MarkMenuItems(2);
}

void PageBrowser::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData, bool&)
{
    if (control.idName == "rollGroupOptions") {
        const auto rolls = control.ChildrenOfClass<archiCad::ui::UIRoll>(true, false, false);
        const auto bodies = control.ChildrenOfClass<archiCad::ui::UIGroup>(true, true, false);
        if (!rolls.empty() && !bodies.empty() && rolls.front()->itemId != 0)
            rolls.front()->SetText(bodies.front()->isVisible ? "less..." : "more...")->ApplyText(rolls.front()->text);
    } else if (control.idName == "list") {
        if (message == DG_MSG_CHANGE) {
            const int32_t first = FirstSelected();
            if (first >= 0 && entries[static_cast<size_t>(first)].kind == addFolder) AddUserFolder();
        } else if (message == DG_MSG_DOUBLECLICK) {
            OpenEntry();
        }
    } else if (control.idName == "browser_thumbnailSize") {
        ApplyThumbnailSize();
    } else if (control.idName == "browser_nameFilter") {
        BuildList();
    }
}

void PageBrowser::GetToolTip(archiCad::ui::UIControl& control, DGMessageData data, bool& supplied)
{
    auto* help = reinterpret_cast<DGHelpMsgData*>(data);
    if (control.idName != "list" || !help || help->kind != 0) return;
    supplied = true;  // every list request is answered, one without an item with no text
    if (help->listItem < 1 || static_cast<size_t>(help->listItem) > entries.size()) return;
    const Entry& entry = entries[static_cast<size_t>(help->listItem) - 1];
    std::string text = entry.path;
    if (entry.kind == modelFile) text += "\n \nDouble Click - Edit and Import";
    help->text = GS::UniString::FromUtf8(text);
}

int32_t PageBrowser::FirstSelected() const
{
    const std::vector<size_t> selected = SelectedEntries();
    return selected.empty() ? -1 : static_cast<int32_t>(selected.front());
}

std::vector<size_t> PageBrowser::SelectedEntries() const
{
    std::vector<size_t> selected;
    if (listItem == 0) return selected;
    for (int16_t item : DGListViewGetSelectedItems(tabPageId, listItem))
        if (item >= 1 && static_cast<size_t>(item) <= entries.size()) selected.push_back(static_cast<size_t>(item) - 1);
    return selected;
}

}  // namespace ui
