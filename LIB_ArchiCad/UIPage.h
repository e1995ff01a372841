// archiCad::ui::UIPage: one panel of controls inside a dialog, a palette or a pop-up. The
// page owns a tree of controls read from a layout text, binds the controls by their
// idName to variables of its bindable objects, lays them out by their anchors and turns
// the host's item messages into calls of its hooks. Concrete pages override hooks only.
// The hooks that report back do so through a bool the caller presets, so a hook that
// does nothing leaves the preset answer. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIEvent.h"
#include "LIB_ArchiCad/controls/Binding.h"
#include "LIB_ArchiCad/controls/HostRef.h"
#include "LIB_ArchiCad/controls/UIControl.h"
#include "platform/dg/DGDialogs.h"
#include "tclass/Class.h"
#include "tclass/InstanceRegistry.h"

namespace DG::Key {
struct Code;
}

namespace archiCad::ui {

class UIBindedControl;
class UIView;

class UIPage : public tclass::Class {
public:
    // The page's saved members: idName, title, drawBackground, colorBackground,
    // allowScroll, scrollSize (the two layout paths are declared but never saved).
    struct Dress : tclass::ClassDress {
        Dress();
    };
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: the record "UIPage" without a parent class, whose creator makes nothing (pages are made by
    // their dialogs); page classes register under it.
    static void RegisterClass();

    UIPage(std::string pageName, std::string pageTitle);
    ~UIPage() override;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    const std::string& PageName() const { return idName; }
    const std::string& Title() const { return title; }

    // Hooks, in slot order.
    // Before a click (4), double click (5) or change (6) is handled; `cancel` stops it.
    virtual void BeginControlAction(UIControl& control, int16_t message, bool& cancel);
    // A click, double click or change of a bound control, after its value was read.
    virtual void OnControlAction(UIControl& control, int16_t message, DGMessageData data, bool& handled);
    // The main palette's keyboard handler, for the page holding the focused item: the host's
    // key code (an empty one for a key without code) of a press or a release; true: handled.
    virtual bool OnKey(UIControl* control, const DG::Key::Code& key, bool isDown);
    virtual void EndControlAction(UIControl& control, int16_t message);
    // Each typed character; clearing `accept` refuses it.
    virtual void OnFilterChar(UIControl& control, bool& accept);
    // Item help, when no control from the item's up to the root has a toolTip.
    virtual void GetToolTip(UIControl& control, DGMessageData data, bool& supplied);
    virtual void OnContextMenu(UIControl& control, DGMessageData data, bool& handled);
    virtual void OnDragDrop(UIControl& control, DGMessageData data, bool& result);
    // At the end of every layout.
    virtual void OnResized();
    // After the host items were created; layout requests made inside are ignored.
    virtual void OnOpen();
    // Before the view removes and deletes the page, only when it was opened.
    virtual void OnClose();
    // Host messages for the page's items that no other hook takes.
    virtual void OnDialogMessage(int16_t message, int16_t item, DGMessageData data);
    // Binding-only members: the page puts the value into the control's item itself and
    // says whether the objects disagree ...
    virtual void GetBoundValue(UIControl& control, const Binding& binding, bool& mixed);
    // ... and stores a value the control read, saying whether it changed.
    virtual void SetBoundValue(UIControl& control, const Binding& binding, const void* value, bool& changed);
    // The 3D view host control's user item exists.
    virtual void OnControlCreated(UIControl& control);
    virtual void OnMessage(const UIEvent& event);
    // For every control of a visible branch while the states are applied: `shown` comes
    // preset true, `enabled` with the inherited state and the control's own.
    virtual void GetControlState(UIControl& control, bool& shown, bool& enabled);
    // A standard button of a modal dialog was clicked; `cancel` keeps the dialog open.
    virtual void OnDialogClose(int16_t button, const std::string& buttonText, bool& cancel);
    virtual void OnFocusChanged(UIControl& control, bool gained);
    // The page's view was unfolded (true) or folded to its title (false).
    virtual void OnVisibilityChanged(bool visible);
    // After the dialog's resolution factor changed and the controls were told.
    virtual void OnResolutionChanged();

    // Control lookup over the root's tree, depth first, a node before its children.
    UIControl* FindControl(const std::string& name);
    // The same, but only a bound control.
    UIBindedControl* FindBindedControl(const std::string& name);
    // In owner mode a component child's item yields its owner; item id 0 finds the root.
    UIControl* FindControlByItemId(int16_t item, bool ownerMode);
    // The first bound control whose member key is `key` taken as unsigned.
    UIBindedControl* FindIndexedControl(int16_t key);
    // The object list of the first bindable entry of a control class; null when none or empty.
    tclass::ObjectList* FindControlObjects();

    // Control states by name: true only when the flag changed; nothing is redrawn or
    // laid out. A name that finds no bound control changes nothing.
    bool SetControlShown(std::string name, bool show);
    // Shown exactly when `show` and the control (or, when recursive, a bound descendant)
    // has objects; with `show` false the other way round.
    bool SetControlShownIfBound(std::string name, bool recursive, bool show);
    bool SetControlEnabled(std::string name, bool enabled);
    bool SetControlVisible(std::string name, bool visible);

    // Items. The view stores the page item and tab page ids before it creates them; with
    // `open` the page is opened (once) unless it is being edited in the layout editor.
    void CreateItems(bool open);
    // Removes and creates the items again in place, then lays them out at the root's size.
    void RebuildItems(bool open = false);
    // Its items leave its tab page (all but the tab page itself).
    void RemoveItems();
    // OnClose, once, when the page was opened.
    void ClosePage();
    // The whole layout for a page area of `width` x `height`: scroll bars, page item,
    // states and item places.
    void LayoutItems(int16_t width, int16_t height);
    // Invalidates every control's item.
    void RedrawAll() const;
    // An item message of its tab page; the answer goes back to the host.
    int16_t DispatchItemMessage(int16_t message, int16_t item, DGMessageData data);
    bool IsInLayoutEditor() const;

    // Binding. Empties the bound-control list and resolves the names of the whole tree.
    void RebuildControlIndex();
    // The resolution pass over the children of `control`, recursive.
    void IndexControls(UIControl& control);
    void UnbindAll();
    // Unbinds the bound children of `control` and, below them, theirs; a child that is no
    // bound control is skipped with everything below it.
    static void UnbindControls(UIControl& control);
    // The bound variables into the items; with `applyStates` the shown and enabled states
    // of the whole tree after.
    void RefreshBoundValues(bool applyStates);

    // Layout files. A path whose folder does not exist is dropped, a table without a
    // first line too.
    void SetLayoutSources(const std::string& userPath, const std::string& headerPath, const char* const* table,
                          uint64_t lineCount);
    // Replaces the control tree by the layout and binds it; false when neither the user
    // file nor the table gives one.
    bool LoadLayout();
    // Writes the control tree as asked and as the paths allow; false when a write failed.
    bool SaveLayout(bool writeUser, bool writeHeader) const;

    // Small services (only once a view holds the page).
    void CloseDialog();
    // A point of the view's dialog into the page's coordinates.
    void ToPageCoords(int16_t& x, int16_t& y) const;
    float GetResolutionFactor() const;
    // Different at every creation of the page's items, across all pages.
    uint64_t ItemsStamp() const { return itemsStamp_; }

    // Members, in storage order (the saved ones in the order of the page's block).
    bool opened = false;
    std::string idName;
    std::string title;
    int16_t itemCounter = 0;  // the next creation index of the control tree's walk
    std::string layoutUserPath;
    std::string layoutEmbeddedPath;
    const char* const* embeddedLines = nullptr;  // not owned
    uint64_t embeddedLineCount = 0;
    // The host reference of the page's controls: {the tab control, in the view's dialog, that
    // holds the page's tab page; the host dialog id of that tab page}. 0s before its items exist.
    HostRef hostRef;
    int16_t& pageItemId = hostRef.itemId;
    int16_t& tabPageId = hostRef.dialogId;
    int16_t tabPageResourceId = 0;  // 0: the view makes a blank tab page
    uint8_t drawBackground = 0;
    std::array<float, 3> colorBackground{0.85f, 0.85f, 0.85f};
    UIControl root;  // owns the whole control tree; the layout text describes it
    UIControl* rootControl = &root;
    std::vector<UIBindedControl*> boundControls;  // in tree order, not owned
    tclass::InstanceRegistry bindables;
    bool layoutEnabled = true;
    UIView* hostView = nullptr;                 // the view that shows the page; set by the view
    std::array<uint8_t, 2> allowScroll{1, 1};   // horizontal, vertical
    std::array<int16_t, 2> scrollSize{10, 10};  // thickness of the horizontal bar, of the vertical one
    // Minus the positions of the horizontal and vertical scroll bars; 0 without a bar.
    std::array<int16_t, 2> scrollOffset{};

private:
    uint64_t itemsStamp_ = 0;
};

}  // namespace archiCad::ui
