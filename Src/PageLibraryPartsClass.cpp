// The library parts page's class, its opening and the three events it follows.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/PageItemList.h"
#include "Src/PageLayoutSources.h"
#include "Src/PageLibraryParts.h"
#include "foundation/Guid.h"
#include "platform/dg/DGTreeView.h"
#include "resources/layouts/ui_PageLibraryParts_LAYOUT.h"

namespace ui {

PageLibraryParts::Dress::Dress() { AddSlot("tree")->key = 0; }

void PageLibraryParts::RegisterAtStartUp() { RegisterClass("LibraryParts", tutil::Guid{}); }

PageLibraryParts::PageLibraryParts(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    bindables.AddClass(StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PageLibraryParts", ui_PageLibraryParts_LAYOUT);
    LoadLayout();
    bindables.AddInstance(this);
}

void PageLibraryParts::OnOpen()
{
    const archiCad::ui::UIBindedControl* tree = FindIndexedControl(0);
    if (!tree) return;
    treeItem = tree->itemId;
    RebuildTree();
    PageItemList::SyncSelectionFromScene(Tree());
    DGTreeViewSetScrollPosition(tabPageId, treeItem, 0);
}

// Item additions, removals and link changes show at the next change of the active scene.
void PageLibraryParts::OnMessage(const archiCad::ui::UIEvent& event)
{
    if (event.name == "item_selectionChanged" && event.sender != this) PageItemList::SyncSelectionFromScene(Tree());
    if (event.name == "itemValueBasicChanged") RefreshNodes();
    if (event.name == "sceneA_changed") {
        RebuildTree();
        PageItemList::SyncSelectionFromScene(Tree());
    }
}

}  // namespace ui
