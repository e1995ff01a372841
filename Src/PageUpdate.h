// ui::PageUpdate, its least form: the change list of the newer versions, with the
// buttons that open the download page and the new version's download.
#pragma once

#include <string>

#include "LIB_ArchiCad/UIPage.h"

namespace ui {

class PageUpdate : public archiCad::ui::UIPage {
public:
    PageUpdate(const std::string& pageName, const std::string& pageTitle, const std::string& changeText);

    // A click on "openDownloadPage" or "downloadNewVersion"; the dialog stays open.
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
};

}  // namespace ui
