// The check and radio controls: their icon shows the item's state, and a check keeps its
// box size.
#include "LIB_ArchiCad/controls/UICheck.h"
#include "LIB_ArchiCad/controls/UIRadio.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

namespace {

// The value operations set the item's state before they call SetIcon.
int32_t StateVariant(const UIControl& control)
{
    return DGGetItemValLong(control.DialogId(), control.itemId) != 0 ? 0 : 1;
}

constexpr int16_t kCheckSize = 18;

}  // namespace

UIControl* UICheck::SetIcon(const std::string& iconName)
{
    if (!iconName.empty()) PutIconImage(iconName, StateVariant(*this));
    return this;
}

UIControl* UICheck::SetRect(int16_t x, int16_t y, int16_t, int16_t)
{
    return UIControl::SetRect(x, y, kCheckSize, kCheckSize);
}

UICheckButton* UICheckButton::Create()
{
    auto* made = new (std::nothrow) UICheckButton();
    if (made) made->isFrame = true;
    return made;
}

UIControl* UIRadio::SetIcon(const std::string& iconName)
{
    if (!iconName.empty()) PutIconImage(iconName, StateVariant(*this));
    return this;
}

}  // namespace archiCad::ui
