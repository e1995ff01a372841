// The bare page: its text and push controls as items of its tab page.
#include "LIB_ArchiCad/UIPage.h"

#include <algorithm>

namespace archiCad::ui {

namespace {

constexpr int16_t kMargin = 5;
constexpr int16_t kTextHeight = 18;
constexpr int16_t kControlWidth = 140, kControlHeight = 24, kControlStep = 28;

}  // namespace

void UIPage::ClosePage()
{
    if (!opened) return;
    opened = false;
    OnClose();
}

void UIPage::CreateItems(int16_t tabPage, int16_t width, int16_t height)
{
    static uint64_t lastStamp = 0;
    itemsStamp_ = ++lastStamp;
    tabPageId = tabPage;
    width_ = width;
    height_ = height;
    opened = true;
    int16_t y = kMargin;
    if (const std::string text = Text(); !text.empty()) {
        const int16_t lines = static_cast<int16_t>(
            std::min<size_t>(1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), 20));
        const int16_t item = DGAppendDialogItem(tabPage, DG_ITM_STATICTEXT, 0, 0, kMargin, y,
                                                static_cast<int16_t>(std::max(width - 2 * kMargin, 10)),
                                                static_cast<int16_t>(kTextHeight * lines));
        DGSetItemText(tabPage, item, GS::UniString::FromUtf8(text));
        DGShowItem(tabPage, item);
        y = static_cast<int16_t>(y + kTextHeight * lines + kMargin);
    }
    for (const std::string& control : Controls()) {
        const int16_t item =
            DGAppendDialogItem(tabPage, DG_ITM_BUTTON, 7, 0, kMargin, y, kControlWidth, kControlHeight);
        DGSetItemText(tabPage, item, GS::UniString::FromUtf8(control));
        DGShowItem(tabPage, item);
        y = static_cast<int16_t>(y + kControlStep);
    }
}

void UIPage::LayoutItems(int16_t width, int16_t height)
{
    width_ = width;
    height_ = height;
}

void UIPage::RebuildItems()
{
    if (tabPageId == 0) return;
    DGRemoveDialogItems(tabPageId, 1);
    CreateItems(tabPageId, width_, height_);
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
