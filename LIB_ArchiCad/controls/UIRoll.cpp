// The roll-down header: its defaults, its item with its start state, its caption, font and
// icon.
#include "LIB_ArchiCad/controls/UIRoll.h"

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIGroup.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/UCRollDown.h"

namespace archiCad::ui {

namespace {

// Builds the clickable header of a collapsible section and keeps its icon in step with its state.
// The state lives in the host item's value, which SetIcon reads back to choose the icon variant,
// so the value has to be set before the icon. CreateItem also settles whether the section's body
// is visible, so that header and body start out agreeing.
constexpr int16_t kBarStyle = 1;

}  // namespace

UIRoll::UIRoll()
{
    text = "roll";
    rectangle[3] = static_cast<int16_t>(rectangle[1] + 16);
}

UIControl* UIRoll::SetIcon(const std::string& iconName)
{
    if (iconName.empty()) return this;
    const int32_t variant = DGGetItemValLong(DialogId(), itemId) != 0 ? 0 : 1;
    const int16_t resourceId = UIContext::Get().IconId(iconName, variant);
    if (resourceId == 0) return this;
    UCRollDownSetIcon(DialogId(), itemId, DG::Icon(ACAPI_GetOwnResModule(), resourceId));
    UCRollDownSetIconFieldWidth(DialogId(), itemId, iconFieldWidth);
    return this;
}

UIControl* UIRoll::ApplyText(const std::string& value)
{
    UCRollDownSetText(DialogId(), itemId, achost::ToUniString(value));
    return this;
}

UIControl* UIRoll::ApplyTextStyle(int16_t style)
{
    UCRollDownSetFont(DialogId(), itemId, static_cast<int16_t>(FontFromTextStyle(style)));
    return this;
}

void UIRoll::CreateItem(UIPage& page)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_USERCONTROL, 0, UC_ROLLDOWN, -100, -100, 10, 10);
    ApplyText(text);
    UCRollDownSetStyle(DialogId(), itemId, kBarStyle);

    // A roll that is a component climbs to the first ancestor that is not one, because the body is
    // a child of that owner and not of the roll.
    const UIControl* owner = this;
    while (owner->isComponentChild && owner->parent) owner = owner->parent;
    const std::vector<UIGroup*> groups = owner->ChildrenOfClass<UIGroup>(true, true, false);
    int32_t open = 1;  // a roll without a body shows expanded
    if (!groups.empty()) {
        UIGroup& body = *groups.front();
        // Here the body decides and the header follows; in the branches below initState decides
        // and the body's visibility is overwritten.
        if (initState == initUndefined || page.IsInLayoutEditor()) {
            open = body.isVisible ? 1 : 0;
        } else if (initState == initCollapsed) {
            body.isVisible = false;
            open = 0;
        } else {
            body.isVisible = true;
        }
    }
    // Must come before SetIcon, which would otherwise pick the variant from the item's earlier
    // value.
    DGSetItemValLong(DialogId(), itemId, open);

    SetIcon(icon);
    ApplyTextStyle(textStyle);
}

}  // namespace archiCad::ui
