// Editing a control tree (inserting, reordering, detaching, removing), moving a subtree and
// fitting a control to its children. None of these touches a host item.
#include <algorithm>

#include "LIB_ArchiCad/controls/UIControl.h"

namespace archiCad::ui {

// Edits the tree through two links that must agree: the parent's child list owns each control, and
// the control points back to its parent. Most edits first look up the control's place, where a
// result equal to the list size means it was not found. The geometry methods work on the design
// rectangle, which the next layout starts from.
size_t UIControl::IndexOf(const UIControl* child) const
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child) return i;
    return children.size();
}

// A negative index, or one at or past the end, appends. Null is returned for null input; otherwise
// the pointer stays valid while the tree owns the control.
UIControl* UIControl::InsertChild(std::unique_ptr<UIControl> control, int32_t index)
{
    if (!control) return nullptr;
    control->parent = this;
    control->isComponentChild = false;
    UIControl* inserted = control.get();
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        children.push_back(std::move(control));
    else
        children.insert(children.begin() + index, std::move(control));
    return inserted;
}

UIControl* UIControl::InsertComponent(std::unique_ptr<UIControl> control, int32_t index)
{
    UIControl* inserted = InsertChild(std::move(control), index);
    // Set after the insertion, because InsertChild clears the flag.
    if (inserted) inserted->isComponentChild = true;
    return inserted;
}

void UIControl::MoveUp()
{
    if (!parent) return;
    const size_t place = parent->IndexOf(this);
    if (place == 0 || place >= parent->children.size()) return;
    std::swap(parent->children[place], parent->children[place - 1]);
}

void UIControl::MoveDown()
{
    if (!parent) return;
    const size_t place = parent->IndexOf(this);
    // Covers the last child and one not found: with three children, 2 + 1 and 3 + 1 both reach the
    // size.
    if (place + 1 >= parent->children.size()) return;
    std::swap(parent->children[place], parent->children[place + 1]);
}

void UIControl::MoveFirst()
{
    if (!parent) return;
    auto& list = parent->children;
    const size_t place = parent->IndexOf(this);
    // The others keep their order: A B C D with C moved becomes C A B D.
    if (place < list.size())
        std::rotate(list.begin(), list.begin() + static_cast<ptrdiff_t>(place),
                    list.begin() + static_cast<ptrdiff_t>(place) + 1);
}

void UIControl::MoveLast()
{
    if (!parent) return;
    auto& list = parent->children;
    const size_t place = parent->IndexOf(this);
    // Likewise towards the end: A B C D with B moved becomes A C D B.
    if (place < list.size())
        std::rotate(list.begin() + static_cast<ptrdiff_t>(place), list.begin() + static_cast<ptrdiff_t>(place) + 1,
                    list.end());
}

// Ownership passes to the caller, and dropping the result destroys the subtree. The parent pointer
// keeps its old value until InsertChild sets a new one.
std::unique_ptr<UIControl> UIControl::Detach()
{
    if (!parent) return nullptr;
    auto& list = parent->children;
    const size_t place = parent->IndexOf(this);
    if (place >= list.size()) return nullptr;
    std::unique_ptr<UIControl> taken = std::move(list[place]);
    list.erase(list.begin() + static_cast<ptrdiff_t>(place));
    return taken;
}

// With keepChildren the children take the control's place in order: A X B, where X holds C and D,
// becomes A C D B. A control taken out of a list is destroyed on return, so the caller's reference
// ends there.
void UIControl::Remove(UIControl& control, bool keepChildren)
{
    UIControl* holder = control.parent;
    const size_t place = holder ? holder->IndexOf(&control) : 0;
    if (!holder || place >= holder->children.size()) {
        // Nobody's child list owns it (a page's root is a member of its page): it stays.
        control.DeleteChildren();
        return;
    }
    if (!keepChildren) control.DeleteChildren();
    std::unique_ptr<UIControl> taken = control.Detach();
    // Computed only after Detach, whose erase invalidates iterators; the loop renews it from each
    // insert, which may reallocate the list.
    auto at = holder->children.begin() + static_cast<ptrdiff_t>(place);
    for (auto& child : taken->children) {
        child->parent = holder;
        at = holder->children.insert(at, std::move(child)) + 1;
    }
    taken->children.clear();
}

void UIControl::DeleteChildren()
{
    while (!children.empty()) {
        children.back()->DeleteChildren();
        children.pop_back();
    }
}

void UIControl::SetRectLeft(int16_t x)
{
    // The right edge goes first, as it needs the old left: 10 to 110 moved to 30 gives 130, then
    // 30.
    rectangle[2] = static_cast<int16_t>(rectangle[2] + x - rectangle[0]);
    rectangle[0] = x;
}

void UIControl::SetRectTop(int16_t y)
{
    rectangle[3] = static_cast<int16_t>(rectangle[3] + y - rectangle[1]);
    rectangle[1] = y;
}

int32_t UIControl::IndexInParent() const
{
    if (!parent) return -1;
    const size_t place = parent->IndexOf(this);
    return place < parent->children.size() ? static_cast<int32_t>(place) : -1;
}

void UIControl::Conformize()
{
    // A hidden control keeps its design rectangle, and so does everything below it.
    if (!isVisible || !shown) return;
    rectangle = rectangleCurrent;
    for (auto& child : children) child->Conformize();
}

void UIControl::MoveBy(int16_t dx, int16_t dy)
{
    rectangle[0] = static_cast<int16_t>(rectangle[0] + dx);
    rectangle[2] = static_cast<int16_t>(rectangle[2] + dx);
    rectangle[1] = static_cast<int16_t>(rectangle[1] + dy);
    rectangle[3] = static_cast<int16_t>(rectangle[3] + dy);
    // Rectangles are in page coordinates, so descendants must be shifted too, hidden ones
    // included.
    for (auto& child : children) child->MoveBy(dx, dy);
}

void UIControl::FitRectToChildren(int axis, bool visibleOnly)
{
    const size_t low = axis == 0 ? 0 : 1, high = low + 2;
    rectangle[low] = 0;
    rectangle[high] = 0;
    bool first = true;
    for (const auto& child : children) {
        if (visibleOnly && !IsVisibleChild(*child)) continue;
        // The first child replaces the zeros: children spanning 50 to 80 give 50 to 80, not 0 to
        // 80. Without a counted child both edges stay 0.
        if (first || child->rectangle[low] < rectangle[low]) rectangle[low] = child->rectangle[low];
        if (first || child->rectangle[high] > rectangle[high]) rectangle[high] = child->rectangle[high];
        first = false;
    }
}

}  // namespace archiCad::ui
