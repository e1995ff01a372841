// The stand-in host's object settings dialog and Info Box with the add-on's panels.
#include "platform/standin/HostPanels.h"

#include <algorithm>

#include "platform/dg/DGDialogs.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/HostRegistrations.h"

namespace host {

namespace {

// Shows an add-on's panel pages in two frames, a modal settings dialog and a modeless Info Box
// palette. Both look up the registered panel for the element type, put a tab control on a blank
// dialog, store the element in a ToolUIData and then let the add-on's creator make the page from
// it. Later element changes reach the page through the observers it attached. The page is handed
// back to the add-on's destroy handler under the same refCon that made it.
constexpr int16_t kSettingsWidth = 460, kSettingsHeight = 80;
constexpr int16_t kInfoBoxWidth = 176, kInfoBoxHeight = 60;
constexpr int16_t kTabControlItem = 1;

// The registered panel of that kind for the element type; 0 when none.
int32_t PanelFor(int32_t typeID, bool infoBox)
{
    // The first matching registration wins when a type has several.
    for (const PanelRecord& panel : HostRegistrations::Get().Panels())
        if (panel.infoBox == infoBox && panel.type.typeID == typeID) return panel.refCon;
    return 0;
}

// Makes the page on the dialog's tab control through the add-on's creator.
void CreatePage(int32_t refCon, ToolUIData& data, PanelShowing& showing, void*& page)
{
    const PanelHandlers handlers = HostRegistrations::Get().HandlersOfPanel(refCon);
    // Reported in `created` rather than raised; the page and its id keep their empty values.
    if (!handlers.create) {
        showing.created = APIERR_MISSINGCODE;
        return;
    }
    const DG::TabControl tabControl(DG::Panel(showing.dialogId), kTabControlItem);
    page = nullptr;
    showing.created = handlers.create(refCon, &tabControl, &data, &page);
    // The id is read only from a page the creator both reported as made and handed over.
    if (showing.created == NoError && page) showing.tabPageId = static_cast<DG::TabPage*>(page)->GetId();
}

void DestroyPage(int32_t refCon, void* page)
{
    const PanelHandlers handlers = HostRegistrations::Get().HandlersOfPanel(refCon);
    if (handlers.destroy) handlers.destroy(refCon, page);
}

struct SettingsSession {
    const API_Element* element;
    const std::function<void(const PanelShowing&)>* whileOpen;
    ToolUIData data;
    PanelShowing showing;
    int32_t refCon = 0;
    void* page = nullptr;
};

int16_t SettingsCallback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData)
{
    auto* session = reinterpret_cast<SettingsSession*>(userData);
    if (message == DG_MSG_INIT) {
        DGSetDialogTitle(dialogId, GS::UniString::FromUtf8("Object Settings"));
        // The first item appended to the blank dialog, which is why kTabControlItem is 1.
        DGAppendDialogItem(dialogId, DG_ITM_TABCONTROL, 0, 0, 0, 0, kSettingsWidth, kSettingsHeight);
        DGShowItem(dialogId, kTabControlItem);
        session->showing.dialogId = dialogId;
        // Set before the page is made, so the creator can already read the element through
        // GetAPIElement.
        session->data.SetElement(*session->element);
        CreatePage(session->refCon, session->data, session->showing, session->page);
        if (session->showing.tabPageId != 0) DGTabPageOpened(session->showing.tabPageId);
        if (*session->whileOpen) (*session->whileOpen)(session->showing);
    } else if (message == DG_MSG_CLICK && item == -1) {
        DGAbortModalDialog(dialogId);  // the close box cancels
    }
    return 0;
}

}  // namespace

bool ToolUIData::GetAPIElement(API_Element* element) const
{
    if (!element || !element_) return false;
    *element = *element_;
    return true;
}

void ToolUIData::AttachObserver(TBUI::IAPIToolUIDataObserver* observer)
{
    // An observer attached twice is told twice, while one detach removes both entries.
    if (observer) observers_.push_back(observer);
}

void ToolUIData::DetachObserver(TBUI::IAPIToolUIDataObserver* observer) { std::erase(observers_, observer); }

void ToolUIData::SetElement(const API_Element& shown)
{
    element_ = shown;
    // Goes through a copy, so an observer may attach or detach in its callback without upsetting
    // the loop; the change counts from the next element on.
    for (TBUI::IAPIToolUIDataObserver* observer : std::vector<TBUI::IAPIToolUIDataObserver*>(observers_))
        observer->APIElementChanged();
}

PanelShowing ShowObjectSettings(const API_Element& element, const std::function<void(const PanelShowing&)>& whileOpen)
{
    SettingsSession session{&element, &whileOpen, {}, {}, PanelFor(element.header.typeID, false), nullptr};
    // The modal call returns only when the dialog has ended, so the callback can work on this
    // local session through its address.
    session.showing.result = DGBlankModalDialog(kSettingsWidth, kSettingsHeight, 0, 0, 0, &SettingsCallback,
                                                reinterpret_cast<DGUserData>(&session));
    // The session's data still exists here, so the page can detach its observer while it is being
    // destroyed.
    if (session.page) DestroyPage(session.refCon, session.page);
    return session.showing;
}

InfoBox& InfoBox::Get()
{
    static InfoBox infoBox;
    return infoBox;
}

PanelShowing InfoBox::Show(int32_t toolTypeID, const API_Element& element)
{
    // Drops the former page while refCon_ still names the panel that made it.
    Hide();
    refCon_ = PanelFor(toolTypeID, true);
    showing_.dialogId = DGCreateBlankDockablePalette(kInfoBoxWidth, kInfoBoxHeight, 0, 0, 0, 0, nullptr, 0, {});
    DGSetDialogTitle(showing_.dialogId, GS::UniString::FromUtf8("Info Box"));
    DGAppendDialogItem(showing_.dialogId, DG_ITM_TABCONTROL, 0, 0, 0, 0, kInfoBoxWidth, kInfoBoxHeight);
    DGShowItem(showing_.dialogId, kTabControlItem);
    DGShowModelessDialog(showing_.dialogId, 0);
    // As in the settings dialog, the element comes before the page, so the creator finds it in
    // place.
    data_.SetElement(element);
    CreatePage(refCon_, data_, showing_, page_);
    return showing_;
}

void InfoBox::SetElement(const API_Element& element) { data_.SetElement(element); }

void InfoBox::Hide()
{
    // The page goes before the palette that holds it. Clearing the pointer and the dialog id lets
    // Hide be called again without effect.
    if (page_) DestroyPage(refCon_, page_);
    page_ = nullptr;
    if (showing_.dialogId != 0) DGModelessClose(showing_.dialogId);
    showing_ = {};
    refCon_ = 0;
}

}  // namespace host
