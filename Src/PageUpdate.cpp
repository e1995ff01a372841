// The update page in its least form: the change text over the page's width, the two
// buttons in a row below it.
#include "Src/PageUpdate.h"

#include <memory>

#include "LIB_ArchiCad/controls/UIButton.h"
#include "LIB_ArchiCad/controls/UILabel.h"
#include "Src/WebLinks.h"

namespace ui {

namespace {

using archiCad::ui::UIControl;

constexpr int16_t kWidth = 598, kHeight = 415, kPadding = 4;
constexpr int16_t kButtonWidth = 160, kButtonHeight = 30, kButtonTop = 8;

void AddButton(UIControl& root, const char* idName, const char* text, int16_t left)
{
    UIControl* button = root.InsertChild(std::make_unique<archiCad::ui::UIButton>(), -1);
    button->idName = idName;
    button->text = text;
    button->SetRect(left, kButtonTop, kButtonWidth, kButtonHeight);
    button->margins = {6, 0, 0, 0};
    button->anchors = {UIControl::anchorNext, UIControl::anchorFix, UIControl::anchorNone, UIControl::anchorNone};
}

}  // namespace

PageUpdate::PageUpdate(const std::string& pageName, const std::string& pageTitle, const std::string& changeText)
    : UIPage(pageName, pageTitle)
{
    root.SetRect(0, 0, kWidth, kHeight);
    root.paddings = {kPadding, kPadding, kPadding, kPadding};
    AddButton(root, "downloadNewVersion", "Download latest Version", kPadding);
    AddButton(root, "openDownloadPage", "Open Download Page", kPadding + kButtonWidth);
    UIControl* changes = root.InsertChild(std::make_unique<archiCad::ui::UILabel>(), -1);
    changes->text = changeText;
    changes->SetRect(kPadding, kButtonTop + kButtonHeight + 8, kWidth - 2 * kPadding, 300);
    changes->anchors = {UIControl::anchorParent, UIControl::anchorNext, UIControl::anchorParent,
                        UIControl::anchorParent};
    RebuildControlIndex();
}

void PageUpdate::OnControlAction(UIControl& control, int16_t message, DGMessageData, bool&)
{
    if (message != DG_MSG_CLICK) return;
    if (control.idName == "openDownloadPage") WebLinks::OpenDownloadPage();
    if (control.idName == "downloadNewVersion") WebLinks::OpenVersionDownload();
}

}  // namespace ui
