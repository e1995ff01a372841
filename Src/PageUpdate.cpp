// The update page in its least form.
#include "Src/PageUpdate.h"

#include <utility>

#include "Src/WebLinks.h"

namespace ui {

PageUpdate::PageUpdate(const std::string& pageName, const std::string& title, std::string changeText)
    : UIPage(pageName, title), changeText_(std::move(changeText))
{
}

void PageUpdate::OnControl(const std::string& controlName)
{
    if (controlName == "openDownloadPage") WebLinks::OpenDownloadPage();
    if (controlName == "downloadNewVersion") WebLinks::OpenVersionDownload();
}

}  // namespace ui
