// The control base: its registration, the base forms of its virtual operations and the
// operations on its one host item.
#include "LIB_ArchiCad/controls/UIControl.h"

#include <iterator>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTabControl.h"

namespace archiCad::ui {

// Provides class registration for controls, the default virtual operations and the calls that act
// on a control's host item. Those calls reach the item through DialogId and itemId, so the host
// reference must be set and the item appended first. SetText and SetRect only store values, while
// SetIcon and the Apply methods change the host item. A class registered without its own
// descriptor shares its parent's, or gets a new UIControl::Dress when there is none.
void RegisterControlRecord(tclass::ClassInfo& record, tclass::ClassInfo* parent, const char* name,
                           tclass::Factory factory, tclass::ClassDress* own)
{
    tclass::ClassDress* dress = own;
    if (!dress && parent) dress = parent->Final()->dress;
    if (!dress) dress = new UIControl::Dress;
    tclass::ClassInfo::RegisterUnder(record, parent, name, "", 0, dress, false, factory);
}

UIControl::~UIControl()
{
    // Resetting one by one fixes the deletion order from first to last, which the vector's own
    // destruction does not promise.
    for (auto& child : children) child.reset();
}

UIControl* UIControl::SetText(const std::string& value)
{
    text = value;
    return this;
}

UIControl* UIControl::SetIcon(const std::string& iconName)
{
    PutIconImage(iconName, 0);
    return this;
}

UIControl* UIControl::ApplyText(const std::string& value)
{
    DGSetItemText(DialogId(), itemId, achost::ToUniString(value));
    return this;
}

UIControl* UIControl::ApplyTextStyle(int16_t style)
{
    DGSetItemFont(DialogId(), itemId, FontFromTextStyle(style));
    return this;
}

UIControl* UIControl::SetRect(int16_t x, int16_t y, int16_t width, int16_t height)
{
    rectangle = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    return this;
}

void UIControl::CreateItem(UIPage&) {}
void UIControl::OnChange(bool&) {}
void UIControl::OnNotify(int32_t, void*) {}
void UIControl::OnResize() {}

void UIControl::PutIconImage(const std::string& iconName, int32_t variant)
{
    if (iconName.empty()) return;
    const int16_t resourceId = UIContext::Get().IconId(iconName, variant);
    // Id 0 stands for an unknown icon, and the item keeps the image it has.
    if (resourceId == 0) return;
    DGSetItemImage(DialogId(), itemId, resourceId);
}

std::string UIControl::ClassName() const
{
    const tclass::ClassInfo* record = GetClassInfo();
    return record ? record->name : std::string();
}

int32_t UIControl::FontFromTextStyle(int16_t style)
{
    // normal, bold, italic, underline, then the small family (4 + the same), extra small
    static constexpr int32_t flags[] = {0, 16, 32, 48, 4, 20, 36, 52, 8};
    if (style < 0 || static_cast<size_t>(style) >= std::size(flags)) return 0;
    // Style 5, small bold, gives 20: 16 for bold plus 4 for small.
    return flags[style];
}

namespace {

uint16_t ToChannel16(float channel)
{
    if (!(channel > 0.0f)) return 0;  // NaN too
    if (channel >= 1.0f) return 65535;
    // The tests above keep the cast in range; 0.5 gives 32767.5, truncated to 32767.
    return static_cast<uint16_t>(channel * 65535.0f);
}

}  // namespace

void UIControl::ApplyTextColor(const std::array<float, 3>& color)
{
    if (itemId == 0) return;
    // Exact black doubles as the mark for "no colour set", so it cannot be requested as a colour
    // here.
    if (color[0] == 0.0f && color[1] == 0.0f && color[2] == 0.0f) {
        DGResetDefaultTextColor(DialogId(), itemId);
        return;
    }
    DGSetItemTextColor(DialogId(), itemId, ToChannel16(color[0]), ToChannel16(color[1]), ToChannel16(color[2]));
}

Binding UIControl::GetBinding() const
{
    // Component children use the binding of their compound control; the climb ends at the first
    // control that is not a component or has no parent.
    const UIControl* owner = this;
    while (owner->isComponentChild && owner->parent) owner = owner->parent;
    Binding binding;
    // If the control reached is not a bound one, the binding goes back as default-constructed.
    if (const auto* bound = dynamic_cast<const UIBindedControl*>(owner)) {
        binding.descriptor = bound->boundDress;
        binding.objects = bound->boundObjects;
    }
    return binding;
}

ControlRect UIControl::GetItemRectInPage() const
{
    if (itemId == 0 || !hostRef) return {0, 0, 0, 0};
    // Page coordinates start at the holder's client area, below a tab control's strip of tabs.
    const DGRect holder = DGTabControlGetClientRect(DGGetTabPageParentId(hostRef->dialogId), hostRef->itemId);
    const DGRect item = DGGetItemRect(hostRef->dialogId, itemId);
    // Subtracting the holder's corner makes the result page-relative: an item at left 130 in a
    // holder at left 100 gives 30.
    return {static_cast<int16_t>(item.left - holder.left), static_cast<int16_t>(item.top - holder.top),
            static_cast<int16_t>(item.right - holder.left), static_cast<int16_t>(item.bottom - holder.top)};
}

}  // namespace archiCad::ui
