// The bound control: the base forms of its operations, attaching to existing items, the
// mixed colour of its labels and the mixed state of its item.
#include "LIB_ArchiCad/controls/UIBindedControl.h"

#include <algorithm>
#include <cstdint>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UILabel.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGScrollBar.h"

namespace archiCad::ui {

namespace {

// The host's 16-bit channels of the labels of a control whose objects disagree.
constexpr uint16_t kMixedRed = 0, kMixedGreen = 30000, kMixedBlue = 65500;

}  // namespace

// A null owner only clears the parent; no child list then takes the control.
void UIBindedControl::AttachTo(HostRef* reference, int32_t key, UIControl* owner)
{
    memberKey = key;
    parent = owner;
    hostRef = reference;
    // Compares raw pointers, so attaching again under the same owner adds no second unique_ptr to
    // this control, which would delete it twice.
    const auto holds = [this](const std::unique_ptr<UIControl>& child) { return child.get() == this; };
    if (owner && std::none_of(owner->children.begin(), owner->children.end(), holds))
        owner->children.emplace_back(this);
}

// With firstItem 10 and three children, the children get items 10, 11 and 12 and the result is 13.
int16_t UIBindedControl::AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner)
{
    AttachTo(reference, key, owner);
    for (size_t i = 0; i < children.size(); ++i) {
        UIControl& child = *children[i];
        child.hostRef = reference;
        child.itemId = static_cast<int16_t>(firstItem + static_cast<int16_t>(i));
        // The query reads the hostRef and itemId set just above; item 0 means no item, and the
        // child keeps its design rectangle.
        if (child.itemId != 0) child.rectangle = child.GetItemRectInPage();
        if (i > 0) child.anchors[0] = anchorNear;
    }
    if (!children.empty()) {
        autoSize = {1, 1};
        // Fitting has to follow the loop, because it spans the rectangles the children have just
        // taken from their items.
        FitRectToChildren(0, false);
        FitRectToChildren(1, false);
    }
    return static_cast<int16_t>(firstItem + static_cast<int16_t>(children.size()));
}

int16_t UIBindedControl::AttachWithOwnItem(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner)
{
    // The qualified call avoids virtual dispatch: UIButton's AttachToDialog calls this method, so
    // a virtual call would recurse without end.
    UIBindedControl::AttachToDialog(reference, firstItem, key, owner);
    hostRef = reference;
    itemId = firstItem;
    // The item's own rectangle replaces the one the base form fitted to the children.
    if (itemId != 0) rectangle = GetItemRectInPage();
    return static_cast<int16_t>(itemId + 1);
}

namespace {

int32_t TruncatedToLong(double value)
{
    if (!(value == value)) return 0;  // NaN
    return static_cast<int32_t>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void UIBindedControl::ApplyLongLimits() const
{
    if (hasLimitValue[0]) DGSetItemMinLong(DialogId(), itemId, TruncatedToLong(limitValue[0]));
    if (hasLimitValue[1]) DGSetItemMaxLong(DialogId(), itemId, TruncatedToLong(limitValue[1]));
}

bool UIBindedControl::ReadValue(UIPage&) { return false; }
void UIBindedControl::WriteValue(UIPage&) {}
void UIBindedControl::CreateItemObject(DG::Panel&) {}

void UIBindedControl::MarkMixedLabels()
{
    // The labels are component children of the compound control, not of this one, so the search
    // starts from the first ancestor that is not itself a component.
    UIControl* owner = this;
    while (owner->isComponentChild && owner->parent) owner = owner->parent;
    for (UILabel* label : owner->ChildrenOfClass<UILabel>(true, false, false))
        if (label->itemId != 0)
            DGSetItemTextColor(label->DialogId(), label->itemId, kMixedRed, kMixedGreen, kMixedBlue);
}

void UIBindedControl::ShowMixed(bool mixed, bool withLabels)
{
    // Set on both paths, because the value reads test this flag rather than asking the host item.
    showsMixed = mixed;
    if (!mixed) {
        DGSetItemVariousState(DialogId(), itemId, false);
        return;
    }
    if (withLabels) MarkMixedLabels();
    DGSetItemVariousState(DialogId(), itemId, true);
    DGSetItemVariousText(DialogId(), itemId, achost::ToUniString(mixedText));
}

void UIBindedControl::ShowWithMixedState(UIPage& page, const ShowBound& show)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member) return;
    const auto index = static_cast<uint16_t>(arrayIndex);
    bool mixed = false;
    // A transient member is shown by the page, which also reports the mixed state, so the objects
    // are not compared here.
    if (member->IsTransient())
        page.GetBoundValue(*this, binding, mixed);
    else if (show(binding, *member, index))
        mixed = binding.IsMixed(index);
    else
        return;
    // Reached only when a value was shown; if `show` answers false, the item keeps its previous
    // mixed state.
    ShowMixed(mixed, true);
}

bool UIBindedControl::HandToPage(UIPage& page, const Binding& binding, const void* value)
{
    // Stays false, meaning no change, unless the page sets it.
    bool changed = false;
    page.SetBoundValue(*this, binding, value, changed);
    return changed;
}

}  // namespace archiCad::ui
