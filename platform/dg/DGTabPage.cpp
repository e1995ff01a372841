// Tab pages built from dialog resources, and the messages their observers hear.
#include "platform/dg/DGTabPage.h"

#include <algorithm>

#include "platform/dg/DGDialogResource.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGState.h"

namespace DG {

namespace {

// The resource is looked up before the page is made, so a missing one leaves nothing to undo.
// Items are appended in the resource's order, and the id that each append returns is used for its
// text, help and showing. The result 0 becomes the panel id of an empty TabPage.
int16_t MakePage(const TabControl& tabControl, GSResModule module, int16_t resourceId)
{
    const DGDialogResource* resource = DGFindDialogResource(module, resourceId);
    if (!resource) return 0;
    const int16_t page =
        DGCreateTabPage(tabControl.GetPanelId(), tabControl.GetId(), resource->width, resource->height);
    if (page == 0) return 0;
    for (const DGResourceItem& item : resource->items) {
        const int16_t id = DGAppendDialogItem(page, item.type, 0, 0, item.x, item.y, item.width, item.height);
        DGSetItemText(page, id, GS::UniString::FromUtf8(item.text));
        if (dg::ItemState* state = dg::detail::Item(page, id)) state->helpText = item.help;
        DGShowItem(page, id);
    }
    return page;
}

}  // namespace

// The empty bodies let an observer override just the events it wants.
void PanelObserver::PanelOpened(const PanelOpenEvent&) {}
void ButtonItemObserver::ButtonClicked(const ButtonClickEvent&) {}

// The base initialiser builds the page with all its items; after that the body turns the page's
// messages from the holder's callback to this object. The user data carries `this`, through which
// the static Callback finds its way back, so the object must stay at its address as long as the
// page exists.
TabPage::TabPage(const TabControl& tabControl, int16_t tabIndex, GSResModule module, int16_t resourceId)
    : Panel(MakePage(tabControl, module, resourceId))
{
    if (dg::DialogState* page = dg::detail::Dialog(GetId())) {
        page->tabIndex = tabIndex;
        page->ownCallback = true;
        page->callback = &TabPage::Callback;
        page->userData = reinterpret_cast<DGUserData>(this);
    }
}

TabPage::~TabPage()
{
    if (GetId() != 0) DGDestroyTabPage(GetId());
}

// The lists hold plain pointers and own nothing: an observer must detach before it is destroyed.
// One attached twice is told twice, and a single detach removes both entries.
void TabPage::Attach(PanelObserver& observer) { panelObservers_.push_back(&observer); }
void TabPage::Detach(PanelObserver& observer) { std::erase(panelObservers_, &observer); }
void TabPage::AttachToAllItems(CompoundItemObserver& observer) { itemObservers_.push_back(&observer); }
void TabPage::DetachFromAllItems(CompoundItemObserver& observer) { std::erase(itemObservers_, &observer); }

int16_t TabPage::GetItemCount() const
{
    const dg::DialogState* page = dg::detail::Dialog(GetId());
    return page ? static_cast<int16_t>(page->items.size()) : 0;
}

void TabPage::SetItemStatus(bool enabled)
{
    // Item ids run from 1 without gaps. An empty page counts 0 items, so the loop does nothing.
    for (int16_t item = 1; item <= GetItemCount(); ++item) {
        if (enabled)
            DGEnableItem(GetId(), item);
        else
            DGDisableItem(GetId(), item);
    }
}

// Turns the host's messages into observer calls: init into PanelOpened, a click on a button into
// ButtonClicked. The result is 0 in every case.
int16_t TabPage::Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData)
{
    auto* page = reinterpret_cast<TabPage*>(userData);
    if (!page || page->GetId() != dialogId) return 0;
    if (message == DG_MSG_INIT) {
        // A copy: an observer may detach itself while it is told.
        for (PanelObserver* observer : std::vector<PanelObserver*>(page->panelObservers_))
            observer->PanelOpened({dialogId});
    } else if (message == DG_MSG_CLICK) {
        const dg::ItemState* state = dg::detail::Item(dialogId, item);
        if (!state || state->type != DG_ITM_BUTTON) return 0;
        // The two observer classes are unrelated bases, so the cast succeeds just for an object
        // that derives from both. The walk is over a copy: an observer detached during the round
        // may still be told, and has to stay alive until the round ends.
        for (CompoundItemObserver* observer : std::vector<CompoundItemObserver*>(page->itemObservers_))
            if (auto* buttons = dynamic_cast<ButtonItemObserver*>(observer)) buttons->ButtonClicked({dialogId, item});
    }
    return 0;
}

}  // namespace DG

void DGTabPageOpened(int16_t tabPageId)
{
    // The init message reaches TabPage::Callback through the page's own callback, and from there
    // the panel observers.
    if (dg::detail::Dialog(tabPageId)) dg::SendMessage(tabPageId, DG_MSG_INIT, 0, 0);
}
