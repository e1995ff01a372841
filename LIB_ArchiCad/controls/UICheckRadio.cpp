// The check and radio controls: their defaults, their items, their icon that shows the
// item's state, and a check's box size.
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
// Variants: a plain mark, or a push button; each with an icon the variant after.
constexpr int16_t kPlainMark = 1, kPushLike = 3;

// The item, its icon and, when there is one, its text.
void AppendMarkItem(UIControl& control, int16_t type, int16_t variant, int32_t fourth)
{
    if (!control.icon.empty()) ++variant;
    control.itemId = DGAppendDialogItem(control.DialogId(), type, variant, fourth, -100, -100, 0, 0);
    control.SetIcon(control.icon);
    if (!control.text.empty()) control.ApplyText(control.text);
}

int32_t FrameArgument(const UIControl& control) { return control.isFrame ? 0 : DG_BUTTON_FLAT; }

}  // namespace

UICheck::UICheck() { text = "check"; }

UIControl* UICheck::SetIcon(const std::string& iconName)
{
    if (!iconName.empty()) PutIconImage(iconName, StateVariant(*this));
    return this;
}

UIControl* UICheck::SetRect(int16_t x, int16_t y, int16_t, int16_t)
{
    return UIControl::SetRect(x, y, kCheckSize, kCheckSize);
}

void UICheck::CreateItem(UIPage&) { AppendMarkItem(*this, DG_ITM_CHECKBOX, kPlainMark, 0); }

UICheckButton* UICheckButton::Create()
{
    auto* made = new (std::nothrow) UICheckButton();
    if (made) made->isFrame = true;
    return made;
}

void UICheckButton::CreateItem(UIPage&) { AppendMarkItem(*this, DG_ITM_CHECKBOX, kPushLike, FrameArgument(*this)); }

UIRadio::UIRadio() { text = "radio"; }

UIControl* UIRadio::SetIcon(const std::string& iconName)
{
    if (!iconName.empty()) PutIconImage(iconName, StateVariant(*this));
    return this;
}

int32_t UIRadio::RadioGroup() const { return parent ? parent->creationIndex + 1 : 1; }

void UIRadio::CreateItem(UIPage&) { AppendMarkItem(*this, DG_ITM_RADIOBUTTON, kPlainMark, RadioGroup()); }

UIRadioButton::UIRadioButton() { text.clear(); }

void UIRadioButton::CreateItem(UIPage&) { AppendMarkItem(*this, DG_ITM_RADIOBUTTON, kPushLike, RadioGroup()); }

}  // namespace archiCad::ui
