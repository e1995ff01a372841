// The two host panels: their singletons, the pages they make and drop, and the panel
// handlers the host calls.
#include "Src/HostPanels.h"

#include "foundation/GuardedEntry.h"
#include "platform/dg/DGItemStates.h"
#include "platform/host/AddOnInterface.h"

namespace ui {

namespace {

// Connects the host's plain panel handlers to two singleton panels. The host passes back a
// reference number, PanelOf turns it into the matching singleton, and that panel's CreatePage
// builds a page and an observer attached to it. The host receives only a raw page pointer; the
// panel keeps ownership until DestroyPage, another CreatePage or its own destructor. Once
// Uninstall has run, PanelOf yields null, so creation answers an error and destruction does
// nothing.
constexpr int32_t kSettingsPanelRef = 1;
constexpr int32_t kInfoBoxPanelRef = 2;
constexpr int16_t kSettingsPageResource = 3600;
constexpr int16_t kInfoBoxPageResource = 3601;

// The function-local static is built at the first call, so no initialization order between sources
// matters. Returning a reference lets Install fill and Uninstall empty the same holder.
std::unique_ptr<PanelACSettings>& SettingsPanel()
{
    static std::unique_ptr<PanelACSettings> panel;
    return panel;
}

std::unique_ptr<PanelACInfoBox>& InfoBoxPanel()
{
    static std::unique_ptr<PanelACInfoBox> panel;
    return panel;
}

TBUI::APIToolUIPanel* PanelOf(int32_t refCon)
{
    if (refCon == kSettingsPanelRef) return SettingsPanel().get();
    if (refCon == kInfoBoxPanelRef) return InfoBoxPanel().get();
    return nullptr;
}

// Both panels drop their page the same way: the observer first, as it detaches from the page.
template <class Panel>
void DropPage(Panel& panel)
{
    panel.observer.reset();
    panel.page.reset();
}

}  // namespace

GSErrCode PanelCreateCallback(int32_t refCon, const void* tabControl, void* data, void** tabPage)
{
    return tutil::GuardedEntry("PanelCreateCallback", [&]() -> GSErrCode {
        TBUI::APIToolUIPanel* panel = PanelOf(refCon);
        if (!panel || !tabControl || !tabPage) return APIERR_GENERAL;
        DG::TabPage* page = nullptr;
        // The caller's tabPage is written only after success; on failure it keeps its previous
        // value.
        if (!panel->CreatePage(*static_cast<const DG::TabControl*>(tabControl),
                               static_cast<TBUI::IAPIToolUIData*>(data), &page))
            return APIERR_GENERAL;
        *tabPage = page;
        return NoError;
    });
}

GSErrCode PanelDestroyCallback(int32_t refCon, void*)
{
    return tutil::GuardedEntry("PanelDestroyCallback", [&]() -> GSErrCode {
        if (TBUI::APIToolUIPanel* panel = PanelOf(refCon)) panel->DestroyPage();
        return NoError;
    });
}

PanelACSettings::PanelACSettings() : TBUI::APIToolUIPanel(kSettingsPanelRef) {}
PanelACSettings::~PanelACSettings() { DropPage(*this); }

void PanelACSettings::Install()
{
    // A repeated Install keeps the existing panel together with its page, but hands the handlers
    // to the host again.
    if (!SettingsPanel()) SettingsPanel() = std::make_unique<PanelACSettings>();
    // An error leaves the panel unshown; nothing else depends on it.
    ACAPI_Install_PanelHandler(kSettingsPanelRef, &PanelCreateCallback, &PanelDestroyCallback);
}

// Deleting the panel drops its page through the destructor. A destroy call that comes later finds
// null and still answers 0.
void PanelACSettings::Uninstall() { SettingsPanel().reset(); }
PanelACSettings* PanelACSettings::Instance() { return SettingsPanel().get(); }

bool PanelACSettings::CreatePage(const DG::TabControl& tabControl, TBUI::IAPIToolUIData* data, DG::TabPage** tabPage)
{
    // Without this, a second creation would replace the old page while the old observer was still
    // attached to it.
    DropPage(*this);
    page = std::make_unique<Page_openInTessaline>(tabControl, kSettingsPageResource, data);
    observer = std::make_unique<Page_openInTessalineObserver>(*page);
    *tabPage = page.get();
    return true;  // the host waits for PanelOpened before the button follows the element
}

void PanelACSettings::DestroyPage() { DropPage(*this); }

void PanelACSettings::Page_openInTessalineObserver::PanelOpened(const DG::PanelOpenEvent&)
{
    // The result is ignored on purpose of the opening: the button is set each time, even when the
    // library part is the same as before.
    RefreshElement();
    SetButtonState();
}

void PanelACSettings::Page_openInTessalineObserver::ButtonClicked(const DG::ButtonClickEvent&)
{
    // With no scene found the click ends here, so the settings dialog stays open.
    if (!foundScene) return;
    DGAbortModalDialog(DGGetTabPageParentId(page->GetId()));
    OpenFoundScene();
}

PanelACInfoBox::PanelACInfoBox() : TBUI::APIToolUIPanel(kInfoBoxPanelRef) {}
PanelACInfoBox::~PanelACInfoBox() { DropPage(*this); }

void PanelACInfoBox::Install()
{
    if (!InfoBoxPanel()) InfoBoxPanel() = std::make_unique<PanelACInfoBox>();
    ACAPI_Install_PanelHandler(kInfoBoxPanelRef, &PanelCreateCallback, &PanelDestroyCallback);
}

void PanelACInfoBox::Uninstall() { InfoBoxPanel().reset(); }
PanelACInfoBox* PanelACInfoBox::Instance() { return InfoBoxPanel().get(); }

bool PanelACInfoBox::CreatePage(const DG::TabControl& tabControl, TBUI::IAPIToolUIData* data, DG::TabPage** tabPage)
{
    DropPage(*this);
    page = std::make_unique<Page_openInTessaline>(tabControl, kInfoBoxPageResource, data);
    observer = std::make_unique<Page_openInTessalineObserver>(*page);
    // A first element that is no object changes nothing: the button keeps the resource's state.
    if (observer->RefreshElement()) observer->SetButtonState();
    *tabPage = page.get();
    return true;
}

void PanelACInfoBox::DestroyPage() { DropPage(*this); }

void PanelACInfoBox::Page_openInTessalineObserver::ButtonClicked(const DG::ButtonClickEvent&)
{
    // Unlike in the settings panel, no dialog is ended before the scene is opened.
    if (foundScene) OpenFoundScene();
}

}  // namespace ui
