// archiCad::ui::UIView: one node of the tree of views that tiles a dialog's client area:
// empty, a horizontal split (children side by side), a vertical split (children stacked),
// or a page view that shows pages in a tab control. A view owns its children and its
// pages. Its persisted members and its pages and children make up its block in the layout
// text. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIEvent.h"
#include "platform/win/WinGdi.h"
#include "tclass/Class.h"

namespace archiCad::ui {

class UIDialog;
class UIPage;

class UIView : public tclass::Class {
public:
    enum Type : int16_t { empty = 0, splitH = 1, splitV = 2, page = 3 };
    enum TitleStyle : int16_t { normal = 0, bold = 1, italic = 2 };

    // The layout text's view block: the members, then one nested block per page
    // ("UIPage=<class>") and per child ("UIView=UIView").
    struct Dress : tclass::ClassDress {
        Dress();
        void WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                            const std::string& indentation) const override;
        // A page of the class the owner dialog can create, or a new child view; an empty
        // handle (the reader skips the block) for anything else.
        tclass::ObjectHandle CreateChild(tclass::Class* object, const std::string& childName,
                                         const std::vector<std::string>& values) const override;
    };
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: the record "UIView" without a parent class, whose creator makes nothing (views belong to a
    // dialog, so the registry cannot make one).
    static void RegisterClass();

    explicit UIView(UIDialog& owner);
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // Persisted members, in the order of the layout text.
    int16_t type = empty;
    std::string idName;
    int16_t titleSize = 16;
    int16_t titleStyle = normal;
    std::array<int16_t, 2> sizeMin{0, 0};
    std::array<int16_t, 2> sizeMax{32767, 32767};
    std::array<int16_t, 4> margins{};   // left, top, right, bottom
    std::array<int16_t, 4> paddings{};  // left, top, right, bottom
    bool isSizeFixed = false;
    int16_t fixedSize = 80;
    int16_t hideTitleSize = 40;
    float splitPercent = 1.0f;
    bool isVisible = true;
    bool isTitle = true;
    std::string title = "Title";
    bool isCollapsable = true;
    bool isCollapsed = false;
    bool isEditable = true;
    // Declared but not saved: where the last layout put the view, in client coordinates.
    std::array<int16_t, 4> rectangleCurrent{0, 0, 400, 400};

    UIDialog& Owner() const { return *owner_; }
    UIView* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<UIView>>& Children() const { return children_; }
    const std::vector<std::unique_ptr<UIPage>>& Pages() const { return pages_; }

    // Tree edits.
    bool Split(int16_t kind);
    void RemoveFromParent();
    void MoveBackward();
    void MoveForward();
    void TakeOver(UIView& source, UIView* newParent);
    UIPage* AttachPage(std::unique_ptr<UIPage> page);
    void RemoveAllPages();
    void DeleteChildren();
    // A new child at the end (for the layout reader and for code that builds views).
    UIView& AppendChild();

    // Look-ups.
    UIPage* GetActivePage() const;
    UIPage* FindPageById(int16_t tabPageId, int16_t* tabControlItem);
    UIView* FindByIdName(const std::string& name);
    UIView* HitTest(UIView* fallback, int16_t x, int16_t y);

    // Walks.
    void DispatchPageMessage(const UIEvent& event);
    void BroadcastDialogClose(int16_t button, const std::string& buttonText, bool& keepOpen);

    // Host items. CreateItems makes the items of the subtree (the dialog passes the dock flag
    // on the root: the top-right leaf carries the dialog's dock toggles); ResetItemIds forgets
    // them and lets the pages remove theirs. Layout lays the subtree out over width x height
    // at its current left and top, PlaceItems places the view's own items, Relayout lays out
    // the parent (or the root) again at its current size; an unchanged item is not touched.
    void CreateItems(bool dockFlag);
    void ResetItemIds();
    void Layout(int16_t width, int16_t height);
    void PlaceItems();
    void Relayout(bool redraw);
    void Invalidate();
    // The dashed outline of every empty, unfolded leaf, for the dialog's background paint.
    void DrawEmptyFrames(win::HDC dc) const;
    // The view whose title roll-down or scroll bar the item is; null when none.
    UIView* FindByItem(int16_t item);
    // A point of the dialog's client area into the active page's scrolled content.
    void ToClientCoords(int16_t& x, int16_t& y) const;
    // The context menu of the view whose handle the item is, at the dialog frame's x, y; false
    // when no view of the subtree has that handle.
    bool ShowContextMenu(int16_t x, int16_t y, int16_t item);

    int16_t tabControlItem = 0;
    int16_t contextMenuItem = 0;
    int16_t titleItem = 0;
    int16_t splitterItem = 0;  // the splitter that follows this view in its parent
    int16_t hScrollItem = 0, vScrollItem = 0;
    bool carriesDockToggles = false;
    // Where the active page lies, in client coordinates, after the last layout.
    std::array<int16_t, 4> pageArea{};

private:
    UIDialog* owner_;
    UIView* parent_ = nullptr;
    std::vector<std::unique_ptr<UIView>> children_;
    std::vector<std::unique_ptr<UIPage>> pages_;

    size_t IndexInParent() const;
};

}  // namespace archiCad::ui
