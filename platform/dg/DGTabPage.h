// The host's tab pages as objects: a tab control item, a tab page built on it from a dialog
// resource, and the observers a tab page tells of its opening and of its items' clicks.
// A tab page owns its host page and destroys it with itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"
#include "platform/dg/DGItemObject.h"

namespace DG {

class TabControl : public Item {
public:
    using Item::Item;
};

struct PanelOpenEvent {
    int16_t panelId = 0;
};

struct ButtonClickEvent {
    int16_t panelId = 0;
    int16_t itemId = 0;
};

class PanelObserver {
public:
    virtual ~PanelObserver() = default;
    virtual void PanelOpened(const PanelOpenEvent& event);
};

// What an observer of all the items of a panel is; its item kinds come as further bases.
class CompoundItemObserver {
public:
    virtual ~CompoundItemObserver() = default;
};

class ButtonItemObserver {
public:
    virtual ~ButtonItemObserver() = default;
    virtual void ButtonClicked(const ButtonClickEvent& event);
};

class TabPage : public Panel {
public:
    // An empty page (id 0) when the module has no such dialog or the tab control's dialog
    // is not open.
    TabPage(const TabControl& tabControl, int16_t tabIndex, GSResModule module, int16_t resourceId);
    ~TabPage();
    TabPage(const TabPage&) = delete;
    TabPage& operator=(const TabPage&) = delete;

    void Attach(PanelObserver& observer);
    void Detach(PanelObserver& observer);
    void AttachToAllItems(CompoundItemObserver& observer);
    void DetachFromAllItems(CompoundItemObserver& observer);

    int16_t GetItemCount() const;
    // Enables or disables every item of the page.
    void SetItemStatus(bool enabled);

private:
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data);

    std::vector<PanelObserver*> panelObservers_;
    std::vector<CompoundItemObserver*> itemObservers_;
};

}  // namespace DG

// The host shows a tab page that it made through its panel's creator: its observers hear
// PanelOpened.
void DGTabPageOpened(int16_t tabPageId);
