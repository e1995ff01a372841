// archiCad::ui::UIControl: one element of a page's layout and a node of the page's control
// tree. It owns its children, carries the properties that layout texts set by name (its
// descriptor UIControl::Dress), and holds the id of the host item that stands for it while
// the page's items exist. A plain UIControl holds and lays out children but has no item of
// its own. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/Binding.h"
#include "LIB_ArchiCad/controls/ControlClass.h"
#include "LIB_ArchiCad/controls/HostRef.h"
#include "tclass/Class.h"

namespace archiCad::ui {

class UIPage;

// Left, top, right, bottom in the page's own coordinates (not relative to the parent).
using ControlRect = std::array<int16_t, 4>;

// Which of a control's rectangles a query reads.
enum class RectKind { design, current };  // `rectangle`, `rectangleCurrent`

class UIControl : public ControlClass<UIControl, tclass::Class> {
public:
    static constexpr const char* registeredName = "UIControl";

    // The properties of every control, in layout texts in the order of the fields below.
    struct Dress : tclass::ClassDress {
        Dress();
        // Every child, components included, in child order, as a block one TAB deeper.
        void WriteChildren(const UIControl& control, std::vector<std::string>& lines,
                           const std::string& indentation) const;
        void WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                            const std::string& indentation) const override;
        // "UIControl=<class>": a new ordinary child of that class (a plain control for an
        // unknown one) appended to the control being read; anything else: no object.
        tclass::ObjectHandle CreateChild(tclass::Class* object, const std::string& childName,
                                         const std::vector<std::string>& values) const override;
    };

    // Enumeration values of the properties.
    enum Anchor : int16_t {
        anchorNone = 0,
        anchorFix = 1,
        anchorNear = 2,
        anchorNext = 3,
        anchorPrev = 4,
        anchorParent = 5,
        anchorNearNext = 6
    };
    enum TextStyle : int16_t {
        styleNormal = 0,
        styleBold = 1,
        styleItalic = 2,
        styleUnderline = 3,
        styleSmall = 4,
        styleSmallBold = 5,
        styleSmallItalic = 6,
        styleSmallUnderline = 7,
        styleExtraSmall = 8
    };
    enum TextAlign : int16_t { alignLeft = 0, alignCenter = 1, alignRight = 2 };
    enum UpdateMode : int16_t { updateNormal = 0, updateAtEnd = 1, updateNoDelay = 2 };
    static constexpr int16_t notPlaced = -10000;  // an element of the placed rectangle

    UIControl() = default;
    ~UIControl() override;  // deletes the children in child order
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Virtual operations of every control, in slot order after those of tclass::Class.
    // Stores `text`; the host item is not touched.
    virtual UIControl* SetText(const std::string& value);
    // The named icon's image (variant 0) into the host item; an empty or unknown name
    // changes nothing. `icon` is not changed.
    virtual UIControl* SetIcon(const std::string& iconName);
    // The text into the host item; `text` is not changed.
    virtual UIControl* ApplyText(const std::string& value);
    // The host font of the style into the host item.
    virtual UIControl* ApplyTextStyle(int16_t style);
    // `rectangle` = x, y, x + width, y + height.
    virtual UIControl* SetRect(int16_t x, int16_t y, int16_t width, int16_t height);
    // Appends the control's host item; a plain control has none.
    virtual void CreateItem(UIPage& page);
    // A change message of the item; `handled` (preset false) when the control changed its
    // own size or content.
    virtual void OnChange(bool& handled);
    virtual void OnNotify(int32_t code, void* data);
    virtual void OnResize();

    // Item operations. The texts, fonts and images go to the item unchecked: only call them
    // for a control whose item exists.
    // The registered name of the control's class record: the control's word in layout texts.
    std::string ClassName() const;
    // The host font flags of a `textStyle` value; 0 for a value outside the enumeration.
    static int32_t FontFromTextStyle(int16_t style);
    // All three 0: the host's default colour; else each channel times 65535, truncated
    // (channels outside 0 to 1 count as their nearest end). Nothing without an item.
    void ApplyTextColor(const std::array<float, 3>& color);
    // The binding of the control, or of the control a component child belongs to.
    Binding GetBinding() const;
    // The dialog of the host reference; 0 without one.
    int16_t DialogId() const { return hostRef ? hostRef->dialogId : 0; }
    // The item's rectangle as the host has it, relative to the top-left corner of the item
    // that holds the control items; all 0 without an item.
    ControlRect GetItemRectInPage() const;

    // Tree editing (no host item is touched). The inserted control becomes a child of this
    // one before `index`; a negative index or one at or past the end appends it.
    UIControl* InsertChild(std::unique_ptr<UIControl> control, int32_t index);
    UIControl* InsertComponent(std::unique_ptr<UIControl> control, int32_t index);
    // Places in the parent's list; nothing without a parent or outside its list.
    void MoveUp();
    void MoveDown();
    void MoveFirst();
    void MoveLast();
    // Out of the parent's list, handed to the caller; the parent pointer stays as it was.
    // Null without a parent or when the list does not hold the control.
    std::unique_ptr<UIControl> Detach();
    // Takes the control out of its parent's list and deletes it; with `keepChildren` its
    // children take its place in the parent's list first. A control that no child list
    // holds (a page's root) loses its descendants but is left to its owner.
    static void Remove(UIControl& control, bool keepChildren);
    // The last child first, each one's descendants before it.
    void DeleteChildren();
    // Moves the design rectangles of the control and its descendants.
    void MoveBy(int16_t dx, int16_t dy);
    // The stored rectangle moved so that its left (top) edge is at x (y), its size kept.
    void SetRectLeft(int16_t x);
    void SetRectTop(int16_t y);
    // The place in the parent's child list; -1 without a parent or outside its list.
    int32_t IndexInParent() const;
    // The laid-out rectangle becomes the stored one, for the control and its descendants;
    // a control that is not shown keeps its subtree as it is.
    void Conformize();
    // Both design edges on `axis` (0 horizontal, 1 vertical) span the children, only the
    // visible ones when asked; 0 and 0 when none counts.
    void FitRectToChildren(int axis, bool visibleOnly);

    // Lookups, depth first, a node before its children. The first control whose idName is
    // `name` exactly (an empty name finds the first control without one).
    UIControl* FindByIdName(const std::string& name);
    // The control whose item is `item`, or rather the owner carried down to it: every node
    // becomes the owner, except, in owner mode, a component child. Item 0 finds the root.
    UIControl* FindByItemId(int16_t item, UIControl* owner, bool ownerMode);
    // A UIBindedControl or a class derived from it.
    bool IsBindedControl() const;

    // Queries. The innermost descendant under the point, trying the children from the last;
    // never the control itself.
    UIControl* ChildAt(int16_t x, int16_t y, RectKind which, bool visibleOnly, bool skipLocked, bool recursive) const;
    // The direct children whose rectangle touches or overlaps `area`, from the last child.
    std::vector<UIControl*> ChildrenInRect(const ControlRect& area, RectKind which, bool skipLocked) const;
    // Edges included.
    bool RectContains(int16_t x, int16_t y, RectKind which) const;
    // The control and every ancestor are shown and visible, and each parent shows the kind
    // of child (component or ordinary) on the way.
    bool IsVisibleInTree() const;
    // `child` (a direct child) is visible under this control.
    bool IsVisibleChild(const UIControl& child) const;
    // The direct children that are of class T or derived from it, in child order. Exists
    // for UIEdit, UISpin, UIGroup, UIRoll, UILabel and UIPopUp; a UIPopUp without a host
    // item counts as not shown.
    template <class T>
    std::vector<T*> ChildrenOfClass(bool includeComponents, bool includeOrdinary, bool onlyShown) const;

    // Walks from this control down, parents before children.
    // The items of the shown controls, their host references, creation indexes and
    // unplaced rectangles; a control that is not shown stops the walk below it.
    void CreateItems(UIPage& page);
    // Shows, hides, enables and disables the items, asking the page about every control of
    // a visible branch; an item that already has the wanted state gets no call.
    void ApplyStates(UIPage& page, bool visible, bool enabled);
    // Redraws now, or invalidates, the items (only the moved ones when asked).
    void RedrawItems(bool immediately, bool movedOnly) const;
    // The notification of the whole subtree: code 0 clears the laid-out marks and code 1 the
    // moved marks without telling the controls; code 3 (items destroyed) makes each control
    // forget its item first; every other code reaches OnNotify.
    void BroadcastNotify(int32_t code, void* data);
    static constexpr int32_t notifyClearLaidOut = 0, notifyClearMoved = 1, notifyItemsDestroyed = 3;

    // Layout on one axis (0 horizontal, 1 vertical) of the control and its subtree, from the
    // design rectangle, anchors, margins, paddings, auto size and size limits into the
    // current rectangle. Each auto-sized level lays its children out twice, so a layout
    // text nesting many of them would never end: past a budget of control layouts, counted
    // from the last StartLayoutBudget, the layout leaves the controls as they are.
    void LayoutAxis(int axis);
    static void StartLayoutBudget();
    static bool LayoutBudgetSpent();
    void ApplyAnchors(int axis);
    // Auto size: both current edges span the children (only the visible ones when asked),
    // each keeping the gap the design gives it.
    void FitToChildren(int axis, bool onlyVisible);
    // The visible sibling nearest to the control's edge `side` (0 start, 1 end) among those
    // lying across the axis from it, within `tolerance` of overlap; with `nextOnly` only
    // the siblings before it (start) or after it (end). Null when none.
    UIControl* FindNearestSibling(int axis, int side, bool nextOnly, int16_t tolerance) const;
    // Moves the items of the subtree to the current rectangles shifted by the scroll
    // offsets; an item whose place has not changed gets no call.
    void PlaceItems(int16_t offsetX, int16_t offsetY, int16_t scrollX, int16_t scrollY);

    // Fields, in storage order (the saved properties appear in layout texts in this order).
    HostRef* hostRef = nullptr;  // not owned: the page's, or an enclosing container's
    HostRef ownHostRef;          // what a container with a host dialog of its own hands down
    int16_t itemId = 0;          // 0 while the control has no host item
    int16_t creationIndex = 0;
    std::string idName;
    std::string styleGroups;
    UIControl* parent = nullptr;
    std::vector<std::unique_ptr<UIControl>> children;  // creation, hit-test and writing order
    std::array<int16_t, 4> margins{0, 0, 0, 0};        // left, top, right, bottom
    std::array<int16_t, 4> paddings{0, 0, 0, 0};
    std::array<int16_t, 4> anchors{anchorFix, anchorFix, anchorNone, anchorNone};
    ControlRect rectangle{0, 0, 100, 20};
    ControlRect rectangleCurrent{0, 0, 0, 0};
    ControlRect placedRect{notPlaced, notPlaced, notPlaced, notPlaced};
    bool laidOut = false;
    bool moved = false;
    std::array<int16_t, 2> sizeMin{0, 0};
    std::array<int16_t, 2> sizeMax{32767, 32767};
    std::array<int16_t, 2> autoSize{0, 0};
    bool shown = true;  // run-time only, never saved
    bool isComponentChild = false;
    bool isVisible = true;
    bool isEnabled = true;
    bool areComponentsVisible = true;
    bool areChildrenVisible = true;
    std::string text;
    std::array<float, 3> colorForeground{0.0f, 0.0f, 0.0f};
    int16_t textStyle = styleNormal;
    int16_t textAlign = alignLeft;
    std::string toolTip;
    std::string icon;
    std::array<uint8_t, 2> hasLimitValue{0, 0};
    std::array<double, 2> limitValue{0.0, 0.0};
    bool isFrame = false;
    int16_t updateMode = updateNormal;
    bool isLocked = false;
    std::array<int16_t, 2> isSizeEditable{0, 0};

protected:
    // The image of the icon's variant into the item; an empty or unknown name changes nothing.
    void PutIconImage(const std::string& iconName, int32_t variant);

private:
    const ControlRect& RectOf(RectKind which) const { return which == RectKind::design ? rectangle : rectangleCurrent; }
    // The place of `child` in the child list; children.size() when it is not there.
    size_t IndexOf(const UIControl* child) const;
};

}  // namespace archiCad::ui
