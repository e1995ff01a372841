// ui::PageUpdate: tells the user that a newer version of the add-on exists, shows its list
// of changes and offers the product's download page and the direct download of the new
// version, both opened in the web browser. The update check shows it as a modal dialog for
// one offer; the page binds nothing.
#pragma once

#include <cstdint>
#include <string>

#include "Src/PageClass.h"

namespace ui {

class PageUpdate : public PageClass<PageUpdate> {
public:
    using Dress = archiCad::ui::UIPage::Dress;

    // Start-up: "Update" under the page record, with the page record's descriptor.
    static void RegisterAtStartUp();

    // The offered version is the update check's to keep; the page shows only the changes.
    PageUpdate(std::string pageName, std::string pageTitle, const std::string& offeredVersion, std::string changeList);

    // The change list and the main text into their items, at every build of the items.
    void OnOpen() override;
    // A click on "openDownloadPage" or "downloadNewVersion"; the dialog stays open.
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;

    std::string changes;
};

// "Your Tessaline version <running> is not up-to-date. New version is available for download."
std::string UpdateMainText();

}  // namespace ui
