// ui::PageUpdate, its least form: the change list of the newer versions, with the
// controls that open the download page and the new version's download.
#pragma once

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIPage.h"

namespace ui {

class PageUpdate : public archiCad::ui::UIPage {
public:
    PageUpdate(const std::string& pageName, const std::string& title, std::string changeText);

    std::string Text() const override { return changeText_; }
    std::vector<std::string> Controls() const override { return {"openDownloadPage", "downloadNewVersion"}; }
    // "openDownloadPage" and "downloadNewVersion".
    void OnControl(const std::string& controlName) override;

private:
    std::string changeText_;
};

}  // namespace ui
