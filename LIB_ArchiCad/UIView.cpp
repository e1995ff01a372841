// The split-view tree: its edits, look-ups and walks.
#include "LIB_ArchiCad/UIView.h"

#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"

namespace archiCad::ui {

UIView::UIView(UIDialog& owner) : owner_(&owner) {}

// Closes this view's pages while its child views still exist; each child's destructor then does
// the same for its own subtree. A view emptied by TakeOver has no pages or children left, so
// destroying it closes nothing.
UIView::~UIView()
{
    RemoveAllPages();
    DeleteChildren();
}

// Reads parent_ without a check, so callers rule out the root view first.
size_t UIView::IndexInParent() const
{
    const auto& siblings = parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == this; });
    return static_cast<size_t>(found - siblings.begin());
}

UIView& UIView::AppendChild()
{
    children_.push_back(std::make_unique<UIView>(*owner_));
    children_.back()->parent_ = this;
    return *children_.back();
}

// This view's content moves into the first half and the second starts empty. Splitting A in a
// splitH parent [A, B] with splitH gives [first, second, B]; any other case turns this view into
// the split that holds both halves. In the sibling case this view is destroyed, so a caller must
// not use it afterwards.
bool UIView::Split(int16_t kind)
{
    auto first = std::make_unique<UIView>(*owner_);
    auto second = std::make_unique<UIView>(*owner_);
    first->TakeOver(*this, this);
    UIView* laidOut = nullptr;
    if (parent_ && !parent_->children_.empty() && parent_->type == kind) {
        // One more sibling in the parent's split instead of a split inside a split.
        UIView* parent = parent_;
        // TakeOver does not carry splitPercent, so it is set here: the halves share the old value,
        // 0.5 becoming 0.25 each, and the sum over the siblings stays the same.
        first->splitPercent = second->splitPercent = splitPercent / 2;
        first->parent_ = second->parent_ = parent;
        const size_t index = IndexInParent();
        // Keeps this view alive while its slot is refilled; assigning over the slot directly would
        // destroy it in the middle of its own method. From here on only locals such as parent and
        // index are used.
        std::unique_ptr<UIView> self = std::move(parent->children_[index]);
        parent->children_[index] = std::move(first);
        parent->children_.insert(parent->children_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
        laidOut = parent;
        self.reset();  // this view is gone from here on
    } else {
        type = kind;
        first->parent_ = second->parent_ = this;
        children_.push_back(std::move(first));
        children_.push_back(std::move(second));
        laidOut = this;
    }
    // laidOut is the node that survived, and it is laid out again at the size it already has.
    const auto& r = laidOut->rectangleCurrent;
    laidOut->Layout(static_cast<int16_t>(r[2] - r[0]), static_cast<int16_t>(r[3] - r[1]));
    return true;
}

// Destroys this view; the root has no parent and stays. A split left with one child makes no
// sense, so the parent becomes that child: removing A from [A, B] gives the parent B's type, pages
// and children. No layout runs here, unlike in Split.
void UIView::RemoveFromParent()
{
    UIView* parent = parent_;
    if (!parent) return;
    parent->children_.erase(parent->children_.begin() + static_cast<std::ptrdiff_t>(IndexInParent()));
    // this view is gone from here on
    if (parent->children_.size() == 1) {
        // The child is taken out before TakeOver replaces the parent's children_, since that
        // assignment would otherwise destroy the very view being read.
        std::unique_ptr<UIView> only = std::move(parent->children_.front());
        parent->children_.clear();
        parent->TakeOver(*only, parent->parent_);
    }
}

// Backward means towards the end of the parent's list; the last view stays put. Whole views change
// places, so each keeps its splitPercent.
void UIView::MoveBackward()
{
    if (!parent_) return;
    const size_t index = IndexInParent();
    if (index + 1 < parent_->children_.size()) std::swap(parent_->children_[index], parent_->children_[index + 1]);
}

void UIView::MoveForward()
{
    if (!parent_) return;
    const size_t index = IndexInParent();
    if (index > 0) std::swap(parent_->children_[index], parent_->children_[index - 1]);
}

// Moves the pages and children and copies the settings listed here; idName, splitPercent, the size
// limits, the rectangle and the item ids stay with each view. Pages this view already held would
// be destroyed without ClosePage, so it should hold none.
void UIView::TakeOver(UIView& source, UIView* newParent)
{
    owner_ = source.owner_;
    isVisible = source.isVisible;
    isEditable = source.isEditable;
    type = source.type;
    pages_ = std::move(source.pages_);
    isSizeFixed = source.isSizeFixed;
    fixedSize = source.fixedSize;
    hideTitleSize = source.hideTitleSize;
    isTitle = source.isTitle;
    title = source.title;
    titleStyle = source.titleStyle;
    titleSize = source.titleSize;
    isCollapsable = source.isCollapsable;
    isCollapsed = source.isCollapsed;
    children_ = std::move(source.children_);
    paddings = source.paddings;
    margins = source.margins;
    parent_ = newParent;
    // Leaves the source surely empty, so that its destructor closes no page that now lives here.
    source.pages_.clear();
    source.children_.clear();
    // Children and pages point back with raw pointers, which would still name the source.
    for (auto& child : children_) child->parent_ = this;
    for (auto& shown : pages_) shown->hostView = this;
}

// Turns the view into a page leaf, dropping any child views. Further pages are appended, and
// GetActivePage relies on this order matching the tabs.
UIPage* UIView::AttachPage(std::unique_ptr<UIPage> shown)
{
    type = page;
    DeleteChildren();
    shown->hostView = this;
    pages_.push_back(std::move(shown));
    return pages_.back().get();
}

// Every page is closed before the first is destroyed, so an OnClose hook can still reach the
// others. A split keeps its type.
void UIView::RemoveAllPages()
{
    for (auto& shown : pages_) shown->ClosePage();
    pages_.clear();
    if (type == page) type = empty;
}

void UIView::DeleteChildren() { children_.clear(); }

// A single page needs no tab control. With several, the selection counts from 1: item 2 gives
// pages_[1], while 0 or a number past the last page gives null.
UIPage* UIView::GetActivePage() const
{
    if (pages_.empty()) return nullptr;
    if (pages_.size() == 1) return pages_.front().get();
    const int16_t selected = DGTabControlGetSelectedItem(owner_->hostId, tabControlItem);
    if (selected <= 0 || static_cast<size_t>(selected) > pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(selected) - 1].get();
}

// An invisible view hides its whole subtree from the search, a collapsed one does not. tabControl
// may be null and is written only on a hit.
UIPage* UIView::FindPageById(int16_t tabPageId, int16_t* tabControl)
{
    if (!isVisible) return nullptr;
    for (auto& shown : pages_)
        if (shown->tabPageId == tabPageId) {
            if (tabControl) *tabControl = tabControlItem;
            return shown.get();
        }
    for (auto& child : children_)
        if (UIPage* found = child->FindPageById(tabPageId, tabControl)) return found;
    return nullptr;
}

UIView* UIView::FindByIdName(const std::string& name)
{
    if (idName == name) return this;
    for (auto& child : children_)
        if (UIView* found = child->FindByIdName(name)) return found;
    return nullptr;
}

// Returns the deepest view under the point. A child that is missed returns its fallback, which is
// this view, so any other result is a hit further down. Margins count as outside and fall to the
// parent.
UIView* UIView::HitTest(UIView* fallback, int16_t x, int16_t y)
{
    const auto& r = rectangleCurrent;
    const bool inside =
        r[0] + margins[0] <= x && x < r[2] - margins[2] && r[1] + margins[1] <= y && y <= r[3] - margins[3];
    if (!inside) return fallback;
    for (auto& child : children_)
        if (UIView* found = child->HitTest(this, x, y); found != this) return found;
    return this;
}

// A collapsed or invisible view stops the event for its whole subtree, and in a tabbed view only
// the active page gets it. Resize and rebuild requests are carried out here only when the active
// page sent them itself; from any other sender they go to OnMessage like other events.
void UIView::DispatchPageMessage(const UIEvent& event)
{
    if (isCollapsed || !isVisible) return;
    if (UIPage* active = GetActivePage()) {
        if (event.sender == active && event.name == "pageResize") {
            const auto& size = active->root.rectangleCurrent;
            active->LayoutItems(static_cast<int16_t>(size[2] - size[0]), static_cast<int16_t>(size[3] - size[1]));
            active->RedrawAll();
            UIContext::Get().PostEvent("pageResized", active, nullptr, false, 2);
        } else if (event.sender == active && event.name == "pageRebuild") {
            active->RebuildItems();
            UIContext::Get().PostEvent("pageWasRebuilt", active, nullptr, false, 2);
        } else {
            active->OnMessage(event);
        }
    }
    // The size is read anew at each step because a page hook may edit the tree, which would
    // invalidate a range loop's iterators.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DispatchPageMessage(event);
}

// Asks all pages, including those in hidden tabs and collapsed views. The walk does not stop once
// keepOpen is set, so a later page can still change the answer.
void UIView::BroadcastDialogClose(int16_t button, const std::string& buttonText, bool& keepOpen)
{
    for (auto& shown : pages_) shown->OnDialogClose(button, buttonText, keepOpen);
    for (auto& child : children_) child->BroadcastDialogClose(button, buttonText, keepOpen);
}

}  // namespace archiCad::ui
