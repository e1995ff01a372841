// The outlines of empty views that the dialog's background paint draws, so that a user sees
// where a view without pages lies.
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"

namespace archiCad::ui {

namespace {

constexpr int kInset = 8, kInsetFar = 7;
constexpr win::COLORREF kFrameColour = 0x969696;

int Scaled(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

}  // namespace

void UIView::DrawEmptyFrames(win::HDC dc) const
{
    if (!isVisible) return;
    if (!children_.empty()) {
        for (const auto& child : children_) child->DrawEmptyFrames(dc);
        return;
    }
    if (!pages_.empty() || isCollapsed) return;
    const float s = owner_->resolutionFactor;
    const int titleHeight = isTitle ? titleSize : 0;
    const auto& r = rectangleCurrent;
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    const win::HPEN pen = win::CreatePen(win::PS_DASH, 1, kFrameColour);
    const win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
    win::Rectangle(dc, Scaled(r[0] + kInset, s), Scaled(r[1] + kInset + titleHeight, s), Scaled(r[2] - kInsetFar, s),
                   Scaled(r[3] - kInsetFar, s));
    win::SelectObject(dc, oldPen);
    win::SelectObject(dc, oldBrush);
    win::DeleteObject(pen);
}

}  // namespace archiCad::ui
