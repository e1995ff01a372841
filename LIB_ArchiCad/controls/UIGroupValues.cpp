// The group's values: its component children as one compound control over the group's
// variable, value members showing one element each, or radio buttons standing for one value.
#include <cstdint>
#include <optional>
#include <vector>

#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

namespace {

// The group's members of class T: its component children of T (or a class derived from it)
// that are visible, shown and have an item, in child order.
template <class T>
std::vector<UIBindedControl*> MembersOf(const UIGroup& group)
{
    std::vector<UIBindedControl*> members;
    for (const auto& child : group.children)
        if (auto* member = dynamic_cast<T*>(child.get());
            member && child->isComponentChild && child->isVisible && child->shown && child->itemId != 0)
            members.push_back(member);
    return members;
}

struct Members {
    std::vector<UIBindedControl*> controls;
    bool radios = false;
};

// The first class, in this order, of which the group has a member.
Members ChooseMembers(const UIGroup& group)
{
    for (auto members : {&MembersOf<UIPopUp>, &MembersOf<UIPopUp_Standard>, &MembersOf<UIEdit>, &MembersOf<UICheck>,
                         &MembersOf<UIMaterial>, &MembersOf<UIPen>, &MembersOf<UIFill>, &MembersOf<UIPopUpButton>})
        if (std::vector<UIBindedControl*> found = members(group); !found.empty()) return {std::move(found), false};
    return {MembersOf<UIRadio>(group), true};
}

// Member i shows the element i after the group's own.
void IndexMember(const UIGroup& group, UIBindedControl& member, size_t position)
{
    member.arrayIndex = static_cast<int16_t>(static_cast<uint16_t>(group.arrayIndex) + position);
}

void ShowRadioIcons(const std::vector<UIBindedControl*>& radios)
{
    for (UIBindedControl* radio : radios) radio->SetIcon(radio->icon);
}

bool IsIntegerMember(const tclass::VarDress& member)
{
    return member.valueType == tclass::ValueType::Int16 || member.valueType == tclass::ValueType::Int32;
}

}  // namespace

void UIGroup::WriteValue(UIPage& page)
{
    for (UILabel* label : ChildrenOfClass<UILabel>(true, false, false))
        if (label->itemId != 0) label->ApplyTextColor(label->colorForeground);
    const Members members = ChooseMembers(*this);
    if (members.controls.empty()) return;
    if (!members.radios) {
        for (size_t i = 0; i < members.controls.size(); ++i) {
            IndexMember(*this, *members.controls[i], i);
            members.controls[i]->WriteValue(page);
        }
        return;
    }
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member || member->IsTransient()) return;
    const auto index = static_cast<uint16_t>(arrayIndex);
    // The place of the checked button; a member of another type checks the first one.
    int64_t checked = 0;
    if (IsIntegerMember(*member)) {
        const std::optional<int32_t> value = FirstInteger(binding, index);
        if (!value) return;
        checked = *value;
        if (binding.IsMixed(index)) {
            // No button stands for objects that disagree.
            checked = -1;
            for (UIBindedControl* radio : members.controls) DGSetItemValLong(radio->DialogId(), radio->itemId, 0);
            members.controls.front()->MarkMixedLabels();
        }
    }
    if (checked >= 0 && checked < static_cast<int64_t>(members.controls.size())) {
        const UIBindedControl& radio = *members.controls[static_cast<size_t>(checked)];
        DGSetItemValLong(radio.DialogId(), radio.itemId, 1);
    }
    ShowRadioIcons(members.controls);
}

bool UIGroup::ReadValue(UIPage& page)
{
    const Members members = ChooseMembers(*this);
    if (members.controls.empty()) return false;
    if (!members.radios) {
        bool changed = false;
        for (size_t i = 0; i < members.controls.size(); ++i) {
            IndexMember(*this, *members.controls[i], i);
            changed |= members.controls[i]->ReadValue(page);
        }
        return changed;
    }
    const Binding binding = GetBinding();
    if (!binding.PlainVariable()) return false;
    bool changed = false;
    for (size_t i = 0; i < members.controls.size(); ++i) {
        const UIBindedControl& radio = *members.controls[i];
        if (DGGetItemValLong(radio.DialogId(), radio.itemId) != 1) continue;
        changed = StoreInteger(binding, static_cast<uint16_t>(arrayIndex), static_cast<int32_t>(i));
        break;
    }
    ShowRadioIcons(members.controls);
    return changed;
}

}  // namespace archiCad::ui
