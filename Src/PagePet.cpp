// The selected-part pop-up: its construction from the host selection handler's record and
// its one button.
#include "Src/PagePet.h"

#include "Src/HostNotifications.h"
#include "Src/OpenCommands.h"
#include "Src/PageLayoutSources.h"
#include "foundation/Guid.h"
#include "libpart/GdlSceneCache.h"
#include "resources/layouts/ui_PagePet_LAYOUT.h"

namespace ui {

void PagePet::RegisterAtStartUp() { RegisterClass("Pet", tutil::Guid{}); }

PagePet::PagePet(std::string pageName, std::string pageTitle, const PetPageArgument& record)
    : PageClass(std::move(pageName), std::move(pageTitle)), selectionCache(record.entry), element(record.element)
{
    bindables.AddClass(StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PagePet", ui_PagePet_LAYOUT);
    LoadLayout();
    bindables.AddInstance(this);
}

void PagePet::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    if (control.idName != "open") return;
    // With no stored scene nothing opens, and the pop-up closes all the same.
    plugin::OpenLibraryPartInEditor(selectionCache ? selectionCache->scene : nullptr, element);
    CloseDialog();
}

}  // namespace ui
