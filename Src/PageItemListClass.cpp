// The item list page's class: its descriptor with the one binding slot of its tree, its
// registration and its construction from the built-in layout.
#include "Src/PageItemList.h"

#include "Src/Globals.h"
#include "Src/PageLayoutSources.h"
#include "foundation/Guid.h"
#include "import/SceneDocument.h"
#include "resources/layouts/ui_PageItemList_LAYOUT.h"

namespace ui {

PageItemList::Dress::Dress() { AddSlot("tree")->key = 0; }

SceneDocument* PageItemList::Document() { return plugin::Globals::Instance().sceneDocument.get(); }

te3d::Scene* PageItemList::ActiveScene() { return plugin::Globals::Instance().ActiveScene(); }

void PageItemList::RegisterAtStartUp() { RegisterClass("ItemList", tutil::Guid{}); }

PageItemList::PageItemList(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    bindables.AddClass(StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PageItemList", ui_PageItemList_LAYOUT);
    LoadLayout();
    bindables.AddInstance(this);
}

}  // namespace ui
