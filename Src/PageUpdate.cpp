// The update page: its layout, the texts it shows when its items are built and the two
// download buttons.
#include "Src/PageUpdate.h"

#include "Src/PageLayoutSources.h"
#include "Src/UpdateCheck.h"
#include "Src/WebLinks.h"
#include "resources/layouts/ui_PageUpdate_LAYOUT.h"

namespace ui {

void PageUpdate::RegisterAtStartUp() { RegisterClass("Update", tutil::Guid{}); }

std::string UpdateMainText()
{
    return std::string("Your Tessaline version ") + UpdateCheck::kRunningVersion +
           " is not up-to-date. New version is available for download.";
}

PageUpdate::PageUpdate(std::string pageName, std::string pageTitle, const std::string&, std::string changeList)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    SetPageLayoutSources(*this, "PageUpdate", ui_PageUpdate_LAYOUT);
    LoadLayout();
    // Kept as a member because OnOpen writes it into the "Changes" item each time the items are
    // built.
    changes = std::move(changeList);
}

void PageUpdate::OnOpen()
{
    // Both items are looked up by name, and one that the layout doesn't hold is skipped without
    // affecting the other.
    if (archiCad::ui::UIControl* list = FindControl("Changes")) list->ApplyText(changes);
    if (archiCad::ui::UIControl* mainText = FindControl("mainText")) mainText->ApplyText(UpdateMainText());
}

// Messages other than a click are ignored. The last parameter is left unnamed and untouched, so
// the caller's value stands after either button, and the control's idName decides which of the two
// web pages is opened.
void PageUpdate::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData, bool&)
{
    if (message != DG_MSG_CLICK) return;
    if (control.idName == "openDownloadPage") WebLinks::OpenDownloadPage();
    if (control.idName == "downloadNewVersion") WebLinks::OpenVersionDownload();
}

}  // namespace ui
