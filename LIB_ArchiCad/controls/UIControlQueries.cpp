// Finding controls in a tree: by point, by rectangle and by class, and whether a control is
// visible where it stands.
#include <type_traits>

#include "LIB_ArchiCad/controls/UIControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "LIB_ArchiCad/controls/UIGroup.h"
#include "LIB_ArchiCad/controls/UILabel.h"
#include "LIB_ArchiCad/controls/UIPopUp.h"
#include "LIB_ArchiCad/controls/UIRoll.h"
#include "LIB_ArchiCad/controls/UISpin.h"

namespace archiCad::ui {

namespace {

// Answers which controls lie at a point, in an area or belong to a class, and whether they can be
// seen. The searches by position walk the children from last to first, so a later sibling wins
// over an earlier one it overlaps. Edges count as inside: a rectangle from 0 to 10 contains 10.
// Visibility needs both isVisible and shown on a control, and in the tree also its ancestors'
// consent.
bool Contains(const ControlRect& r, int16_t x, int16_t y) { return r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3]; }

}  // namespace

bool UIControl::RectContains(int16_t x, int16_t y, RectKind which) const { return Contains(RectOf(which), x, y); }

UIControl* UIControl::ChildAt(int16_t x, int16_t y, RectKind which, bool visibleOnly, bool skipLocked,
                              bool recursive) const
{
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        UIControl* child = it->get();
        // Only the child's own flags are tested, not this control's areChildrenVisible or
        // areComponentsVisible. A skipped child takes its whole subtree out of the search.
        if (visibleOnly && (!child->isVisible || !child->shown)) continue;
        if (skipLocked && child->isLocked) continue;
        // Descendants are tried before the child itself, so the deepest hit wins, even one that
        // sticks out of its parent's rectangle.
        if (recursive)
            if (UIControl* inner = child->ChildAt(x, y, which, visibleOnly, skipLocked, recursive)) return inner;
        if (child->RectContains(x, y, which)) return child;
    }
    return nullptr;
}

std::vector<UIControl*> UIControl::ChildrenInRect(const ControlRect& area, RectKind which, bool skipLocked) const
{
    std::vector<UIControl*> found;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        UIControl* child = it->get();
        if (skipLocked && child->isLocked) continue;
        const ControlRect& r = child->RectOf(which);
        // Touching is enough: an area ending at x 10 finds a child starting at 10. Only direct
        // children are tested, hidden ones included.
        if (r[2] >= area[0] && r[0] <= area[2] && r[3] >= area[1] && r[1] <= area[3]) found.push_back(child);
    }
    return found;
}

bool UIControl::IsVisibleChild(const UIControl& child) const
{
    if (!isVisible || !child.isVisible || !shown || !child.shown) return false;
    // Components and ordinary children have separate switches on the parent.
    return child.isComponentChild ? areComponentsVisible : areChildrenVisible;
}

bool UIControl::IsVisibleInTree() const
{
    const UIControl* current = this;
    while (current->shown && current->isVisible) {
        // The root has no parent to ask, so its own two flags decide; below it, a single refusal
        // on the way up hides the control.
        if (!current->parent) return true;
        if (!current->parent->IsVisibleChild(*current)) return false;
        current = current->parent;
    }
    return false;
}

template <class T>
std::vector<T*> UIControl::ChildrenOfClass(bool includeComponents, bool includeOrdinary, bool onlyShown) const
{
    std::vector<T*> found;
    for (const auto& child : children) {
        // The cast also accepts classes derived from T.
        T* ofClass = dynamic_cast<T*>(child.get());
        if (!ofClass) continue;
        if (onlyShown && (!child->isVisible || !child->shown)) continue;
        // A pop-up without its item is no choice the user has.
        if constexpr (std::is_same_v<T, UIPopUp>)
            if (onlyShown && child->itemId == 0) continue;
        if (child->isComponentChild ? !includeComponents : !includeOrdinary) continue;
        found.push_back(ofClass);
    }
    return found;
}

// The template's body is visible only in this source, so a class used elsewhere needs its
// instantiation here or the program will not link.
template std::vector<UIEdit*> UIControl::ChildrenOfClass<UIEdit>(bool, bool, bool) const;
template std::vector<UISpin*> UIControl::ChildrenOfClass<UISpin>(bool, bool, bool) const;
template std::vector<UIGroup*> UIControl::ChildrenOfClass<UIGroup>(bool, bool, bool) const;
template std::vector<UIRoll*> UIControl::ChildrenOfClass<UIRoll>(bool, bool, bool) const;
template std::vector<UILabel*> UIControl::ChildrenOfClass<UILabel>(bool, bool, bool) const;
template std::vector<UIPopUp*> UIControl::ChildrenOfClass<UIPopUp>(bool, bool, bool) const;

}  // namespace archiCad::ui
