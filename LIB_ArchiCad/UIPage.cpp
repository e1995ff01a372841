// The bare page: its text and push controls as items of its tab page, which lies in its
// view's page area.
#include "LIB_ArchiCad/UIPage.h"

#include <algorithm>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/achost/HostDialogItems.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kMargin = 5;
constexpr int16_t kTextHeight = 18;
constexpr int16_t kControlWidth = 140, kControlHeight = 24, kControlStep = 28;
constexpr int16_t kTextItem = 1;  // the text comes first when the page has one

int16_t TextWidth(int16_t pageWidth) { return static_cast<int16_t>(std::max(pageWidth - 2 * kMargin, 10)); }

}  // namespace

void UIPage::ClosePage()
{
    if (!opened) return;
    opened = false;
    OnClose();
}

void UIPage::CreateItems(bool open)
{
    static uint64_t lastStamp = 0;
    itemsStamp_ = ++lastStamp;
    if (open) opened = true;
    if (tabPageId == 0) return;
    // Until its first layout the page is as wide as its tab page was made.
    int16_t width = width_;
    if (width == 0) DGGetDialogClientSize(tabPageId, &width, nullptr);
    int16_t y = kMargin;
    if (const std::string text = Text(); !text.empty()) {
        const int16_t lines = static_cast<int16_t>(
            std::min<size_t>(1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), 20));
        const int16_t item = DGAppendDialogItem(tabPageId, DG_ITM_STATICTEXT, 0, 0, kMargin, y, TextWidth(width),
                                                static_cast<int16_t>(kTextHeight * lines));
        DGSetItemText(tabPageId, item, GS::UniString::FromUtf8(text));
        DGShowItem(tabPageId, item);
        y = static_cast<int16_t>(y + kTextHeight * lines + kMargin);
    }
    for (const std::string& control : Controls()) {
        const int16_t item =
            DGAppendDialogItem(tabPageId, DG_ITM_BUTTON, 7, 0, kMargin, y, kControlWidth, kControlHeight);
        DGSetItemText(tabPageId, item, GS::UniString::FromUtf8(control));
        DGShowItem(tabPageId, item);
        y = static_cast<int16_t>(y + kControlStep);
    }
}

void UIPage::RemoveItems()
{
    if (tabPageId != 0) DGRemoveDialogItems(tabPageId, 1);
}

void UIPage::LayoutItems(int16_t width, int16_t height)
{
    width_ = width;
    height_ = height;
    if (hostView && pageItemId != 0) {
        const auto& area = hostView->pageArea;
        achost::MoveGrowItem(hostView->Owner().hostId, pageItemId, area[0], area[1],
                             static_cast<int16_t>(area[2] - area[0]), static_cast<int16_t>(area[3] - area[1]));
    }
    if (tabPageId != 0 && !Text().empty()) {
        const DGRect text = DGGetItemRect(tabPageId, kTextItem);
        achost::MoveGrowItem(tabPageId, kTextItem, kMargin, kMargin, TextWidth(width),
                             static_cast<int16_t>(text.bottom - text.top));
    }
}

void UIPage::RebuildItems()
{
    if (tabPageId == 0) return;
    RemoveItems();
    CreateItems(false);
    LayoutItems(width_, height_);
}

int16_t UIPage::DispatchItemMessage(int16_t message, int16_t item, DGMessageData data)
{
    (void)data;
    if (message != DG_MSG_CLICK) return 0;
    const int16_t first = Text().empty() ? 1 : 2;
    const std::vector<std::string> controls = Controls();
    if (item >= first && static_cast<size_t>(item - first) < controls.size())
        OnControl(controls[static_cast<size_t>(item - first)]);
    return 0;
}

}  // namespace archiCad::ui
