// The roll group: its own header and body when it is built with components, their texts and
// rectangles, attaching to existing items, the header's host object and the folding.
#include "LIB_ArchiCad/controls/UIRollGroup.h"

#include <memory>

#include "LIB_ArchiCad/controls/UIGroup.h"
#include "LIB_ArchiCad/controls/UIRoll.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemObjects.h"

namespace archiCad::ui {

namespace {

// Joins a header and a body into one foldable section. With components, the constructor creates
// both and hands their ownership to the child lists, keeping plain pointers for the text,
// rectangle and attach methods; without them the pointers stay null and those methods skip the
// parts. Folding does not use the pointers: OnChange searches the children, flips the header's
// value and gives the body the matching visibility.
constexpr int16_t kExtent = 150;

}  // namespace

UIRollGroup::UIRollGroup(bool withComponents)
{
    if (withComponents) {
        margins = {2, 2, 2, 2};
        autoSize = {1, 1};
        header = static_cast<UIRoll*>(InsertComponent(std::make_unique<UIRoll>(), -1));
        body = static_cast<UIGroup*>(InsertChild(std::make_unique<UIGroup>(), -1));
        header->anchors = {anchorParent, anchorParent, anchorParent, anchorNone};
        header->margins[3] = 2;
        body->anchors = {anchorNear, anchorNext, anchorNear, anchorNone};
        body->isFrame = false;
    }
    rectangle[2] = static_cast<int16_t>(rectangle[0] + kExtent);
    rectangle[3] = static_cast<int16_t>(rectangle[1] + kExtent);
}

UIControl* UIRollGroup::SetText(const std::string& value)
{
    // Without a header of its own the group drops the text.
    if (header) header->text = value;
    return this;
}

UIControl* UIRollGroup::SetRect(int16_t x, int16_t y, int16_t width, int16_t height)
{
    const auto right = static_cast<int16_t>(x + width), bottom = static_cast<int16_t>(y + height);
    // With y = 20 and height = 100 the split is at 36: the header spans 20 to 36 and the body 36
    // to 120.
    const auto split = static_cast<int16_t>(y + headerHeight);
    rectangle = {x, y, right, bottom};
    if (header) header->rectangle = {x, y, right, split};
    if (body) body->rectangle = {x, split, right, bottom};
    return this;
}

void UIRollGroup::OnChange(bool& handled)
{
    const std::vector<UIRoll*> rolls = ChildrenOfClass<UIRoll>(true, false, false);
    if (rolls.empty()) return;
    const std::vector<UIGroup*> groups = ChildrenOfClass<UIGroup>(true, true, false);
    if (groups.empty()) return;
    UIRoll& roll = *rolls.front();
    const bool wasOpen = DGGetItemValLong(DialogId(), roll.itemId) == 1;
    // The new value has to be in the item before SetIcon runs, since SetIcon reads it to choose
    // the variant.
    DGSetItemValLong(DialogId(), roll.itemId, wasOpen ? 0 : 1);
    roll.SetIcon(roll.icon);
    groups.front()->isVisible = !wasOpen;
    handled = true;
}

int16_t UIRollGroup::AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner)
{
    AttachTo(reference, key, owner);
    if (header) {
        header->hostRef = reference;
        header->itemId = firstItem;
        // Item 0 means there is no host item to measure, so the header keeps its rectangle.
        if (firstItem != 0) header->rectangle = header->GetItemRectInPage();
    }
    if (body) {
        body->hostRef = reference;
        body->itemId = 0;
    }
    // One id is used up, the header's, and the count advances even when the group has no header.
    return static_cast<int16_t>(firstItem + 1);
}

void UIRollGroup::CreateItemObject(DG::Panel& panel)
{
    // The object is bound to the header's item id, so the header must have its item by now.
    if (!itemObject && header) itemObject = std::make_unique<UC::RollDown>(panel, header->itemId);
}

}  // namespace archiCad::ui
