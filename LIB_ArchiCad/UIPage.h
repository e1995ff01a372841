// archiCad::ui::UIPage, its bare form until the page framework exists: a page's name, its
// dialog title, the text it shows and the push controls a user can press on it, shown in a
// tab page of its view; and what the walks over a control tree ask of their page (its host
// reference, the creation counter and the control state hook). The hooks do nothing unless
// a page overrides them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LIB_ArchiCad/UIEvent.h"
#include "LIB_ArchiCad/controls/HostRef.h"
#include "platform/dg/DGDialogs.h"
#include "tclass/Class.h"

namespace archiCad::ui {

class UIControl;
class UIView;

class UIPage : public tclass::Class {
public:
    // The page block of a layout text: its name and title so far.
    struct Dress : tclass::ClassDress {
        Dress();
    };
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: the record "UIPage" without a parent class, whose creator makes nothing (pages are made by
    // their dialogs); page classes register under it.
    static void RegisterClass();

    UIPage(std::string pageName, std::string title) : pageName_(std::move(pageName)), title_(std::move(title)) {}
    ~UIPage() override = default;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    const std::string& PageName() const { return pageName_; }
    const std::string& Title() const { return title_; }
    // What the page shows as text; empty for a page of controls only.
    virtual std::string Text() const { return {}; }
    // The names of the push controls the page shows, in order.
    virtual std::vector<std::string> Controls() const { return {}; }
    // A control of the page was pressed; unknown names do nothing.
    virtual void OnControl(const std::string& controlName) { (void)controlName; }

    // Hooks.
    virtual void OnMessage(const UIEvent& event) { (void)event; }
    virtual void OnDialogClose(int16_t button, const std::string& buttonText, bool& keepOpen)
    {
        (void)button;
        (void)buttonText;
        (void)keepOpen;
    }
    virtual void OnClose() {}
    // For every control of a visible branch while the states are applied: `shown` comes
    // preset true, `enabled` with the inherited state and the control's own.
    virtual void GetControlState(UIControl& control, bool& shown, bool& enabled)
    {
        (void)control;
        (void)shown;
        (void)enabled;
    }
    // The page's view was unfolded (true) or folded to its title (false).
    virtual void OnVisibilityChanged(bool visible) { (void)visible; }
    // The 3D view host control has just made its item.
    virtual void OnControlCreated(UIControl& control) { (void)control; }

    // The size of the page's layout; 0 when it has none.
    int16_t layoutWidth = 0, layoutHeight = 0;
    UIView* hostView = nullptr;
    // The host reference of the page's controls: {the tab control, in the view's dialog, that
    // holds the page's tab page; the host dialog id of that tab page}. The view stores both
    // before the page creates its items; 0s before its items exist.
    HostRef hostRef;
    int16_t& pageItemId = hostRef.itemId;
    int16_t& tabPageId = hostRef.dialogId;
    int16_t itemCounter = 0;  // the next creation index of the control tree's walk
    // Minus the positions of the horizontal and vertical scroll bars; the bare page never
    // scrolls.
    std::array<int16_t, 2> scrollOffset{};
    bool opened = false;

    // OnClose, once, when the page was opened.
    void ClosePage();
    // Its items in its tab page: the text, then one button per control; opened when `open`.
    void CreateItems(bool open);
    // Its items leave its tab page.
    void RemoveItems();
    // The page gets `width` x `height`, its view's page area: the tab control moves over that
    // area and the text spans the width.
    void LayoutItems(int16_t width, int16_t height);
    // Removes and creates its items again and lays them out ("pageRebuild").
    void RebuildItems();
    // An item message of its tab page; the result goes back to the host.
    int16_t DispatchItemMessage(int16_t message, int16_t item, DGMessageData data);
    // The step of the number edit at the item, for the mouse wheel; false when the item is no
    // number edit (the bare page has none).
    virtual bool WheelStep(int16_t item, double& step) const
    {
        (void)item;
        (void)step;
        return false;
    }
    // Different at every creation of the page's items, across all pages.
    uint64_t ItemsStamp() const { return itemsStamp_; }

private:
    std::string pageName_, title_;
    int16_t width_ = 0, height_ = 0;  // of the last layout; 0 before the first
    uint64_t itemsStamp_ = 0;
};

}  // namespace archiCad::ui
