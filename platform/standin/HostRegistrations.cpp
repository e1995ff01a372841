// The stand-in host's registrations.
#include "platform/standin/HostRegistrations.h"

#include <algorithm>
#include <cstdint>

#include "platform/dg/DGDialogResource.h"

namespace host {

namespace {

// Records what an add-on registers and plays it back to the host program and tests. Install points
// the function table at the free functions here, which check or convert pointer arguments and
// forward to the one shared HostRegistrations. Order matters: SetResources must supply the string
// lists before a menu registers, a menu must exist before its handler or item flags, and a panel
// before its handlers. Members lock a non-recursive mutex, so none may call another locking member
// while holding it; readers return copies.
GSErrCode RegisterMenu(int16_t menuId, int16_t promptId, int32_t position, int32_t flags)
{
    return HostRegistrations::Get().OnRegisterMenu(menuId, promptId, position, flags);
}

GSErrCode InstallMenuHandler(int16_t menuId, APIMenuCommandProc handler)
{
    return HostRegistrations::Get().OnInstallMenuHandler(menuId, handler);
}

GSErrCode RegisterSettingsPanel(int32_t refCon, const ElemTypeArgument* type, int16_t iconId, int32_t titleStrId,
                                int32_t pageId, int32_t growType, bool visibleByDefault)
{
    // Checked here because ToRecord dereferences the pointer without a test of its own.
    if (!type) return APIERR_BADPARS;
    return HostRegistrations::Get().OnRegisterPanel(
        {false, refCon, ToRecord(type), iconId, titleStrId, pageId, growType, visibleByDefault});
}

GSErrCode RegisterInfoBoxPanel(int32_t refCon, const ElemTypeArgument* type, int32_t titleStrId, int32_t pageId,
                               bool visibleByDefault)
{
    if (!type) return APIERR_BADPARS;
    // An info box registration carries no icon or grow type, so both are stored as 0; the leading
    // true tells it from a settings panel in the shared list.
    return HostRegistrations::Get().OnRegisterPanel(
        {true, refCon, ToRecord(type), 0, titleStrId, pageId, 0, visibleByDefault});
}

GSErrCode InstallPanelHandler(int32_t refCon, GSErrCode (*create)(int32_t, const void*, void*, void**),
                              GSErrCode (*destroy)(int32_t, void*))
{
    return HostRegistrations::Get().OnInstallPanelHandler(refCon, {create, destroy});
}

GSErrCode RegisterSupportedElemType(const ElemTypeArgument* type)
{
    if (!type) return APIERR_BADPARS;
    return HostRegistrations::Get().OnRegisterSupportedElemType(ToRecord(type));
}

GSErrCode RegisterModelessWindow(int32_t referenceID, uint32_t flags, const std::string* guidText)
{
    if (!guidText) return APIERR_BADPARS;
    return HostRegistrations::Get().OnRegisterModelessWindow(referenceID, flags, *guidText);
}

GSErrCode UnregisterModelessWindow(int32_t referenceID)
{
    return HostRegistrations::Get().OnUnregisterModelessWindow(referenceID);
}

}  // namespace

// Takes no lock, which lets Choose and OnInterface call it while they hold the mutex.
int32_t ItemCount(const MenuRecord& menu)
{
    // Item n has its text at index first + n - 1. With five texts, first is 2, so there are three
    // items and item 3 is at index 4. An empty list gives 0 items.
    const size_t first = FirstItemText(menu);
    return menu.texts.size() > first ? static_cast<int32_t>(menu.texts.size() - first) : 0;
}

size_t FirstItemText(const MenuRecord& menu)
{
    // One string: a single item placed without a title. Two: the title and one item.
    // More: the title, a submenu's name and its items.
    return menu.texts.size() <= 1 ? 0 : menu.texts.size() == 2 ? 1 : 2;
}

ElemTypeRecord ToRecord(const ElemTypeArgument* type)
{
    // A set record pointer wins over the two plain integers, and the flag keeps which form the
    // add-on used.
    if (type->record) return {true, type->record->typeID, type->record->variationID};
    return {false, type->typeID, type->variationID};
}

HostRegistrations& HostRegistrations::Get()
{
    static HostRegistrations registrations;
    return registrations;
}

void HostRegistrations::Install()
{
    HostFunctionTable& table = HostFunctions();
    table.registerMenu = &RegisterMenu;
    table.installMenuHandler = &InstallMenuHandler;
    table.registerSettingsPanel = &RegisterSettingsPanel;
    table.registerInfoBoxPanel = &RegisterInfoBoxPanel;
    table.installPanelHandler = &InstallPanelHandler;
    table.registerSupportedElemType = &RegisterSupportedElemType;
    table.registerModelessWindow = &RegisterModelessWindow;
    table.unregisterModelessWindow = &UnregisterModelessWindow;
}

// The resources and the function table entries stay, so an add-on can register again straight
// away.
void HostRegistrations::Reset()
{
    std::lock_guard lock(mutex_);
    refused_.clear();
    menus_.clear();
    handlers_.clear();
    itemFlags_.clear();
    panels_.clear();
    panelHandlers_.clear();
    elemTypes_.clear();
    palettes_.clear();
    rebuilds_ = 0;
}

void HostRegistrations::SetResources(const ResourceFile& resources)
{
    std::lock_guard lock(mutex_);
    // A copy, so the caller's object need not outlive the call. Menus registered earlier keep the
    // texts they were registered with.
    resources_ = resources;
    // The host's dialog manager builds the add-on's panels from its dialogs.
    DGForgetDialogResources(ACAPI_GetOwnResModule());
    // Dialogs are registered under 16-bit ids. A larger id is skipped, since the cast would change
    // it: 32768 would turn into -32768.
    for (const auto& [id, dialog] : resources.Dialogs())
        if (id <= INT16_MAX) DGRegisterDialogResource(ACAPI_GetOwnResModule(), static_cast<int16_t>(id), dialog);
}

void HostRegistrations::RefuseMenu(int16_t menuId, GSErrCode code)
{
    std::lock_guard lock(mutex_);
    // The refusal stays until Reset, and a second call for the same menu replaces the code.
    refused_[menuId] = code;
}

std::vector<MenuRecord> HostRegistrations::Menus() const
{
    std::lock_guard lock(mutex_);
    return menus_;
}

std::vector<int16_t> HostRegistrations::HandlerMenus() const
{
    std::lock_guard lock(mutex_);
    std::vector<int16_t> ids;
    // A menu whose handler was installed twice appears twice.
    for (const auto& [id, handler] : handlers_) ids.push_back(id);
    return ids;
}

int32_t HostRegistrations::ItemFlags(int16_t menuId, int32_t itemIndex) const
{
    std::lock_guard lock(mutex_);
    auto found = itemFlags_.find({menuId, itemIndex});
    // 0 means either that no flags were set or that they were set to 0. The lookup adds no entry.
    return found == itemFlags_.end() ? 0 : found->second;
}

std::vector<PanelRecord> HostRegistrations::Panels() const
{
    std::lock_guard lock(mutex_);
    return panels_;
}

PanelHandlers HostRegistrations::HandlersOfPanel(int32_t refCon) const
{
    std::lock_guard lock(mutex_);
    auto found = panelHandlers_.find(refCon);
    return found == panelHandlers_.end() ? PanelHandlers{} : found->second;
}

std::vector<ElemTypeRecord> HostRegistrations::SupportedElemTypes() const
{
    std::lock_guard lock(mutex_);
    return elemTypes_;
}

std::vector<PaletteRecord> HostRegistrations::Palettes() const
{
    std::lock_guard lock(mutex_);
    return palettes_;
}

int32_t HostRegistrations::RebuildCount() const
{
    std::lock_guard lock(mutex_);
    return rebuilds_;
}

GSErrCode HostRegistrations::Choose(int16_t menuId, int32_t itemIndex)
{
    // Copied out of the locked block, so the call below needs nothing that the mutex guards.
    APIMenuCommandProc handler = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto menu = std::find_if(menus_.begin(), menus_.end(), [&](const MenuRecord& m) { return m.menuId == menuId; });
        if (menu == menus_.end() || itemIndex < 1 || itemIndex > ItemCount(*menu)) return APIERR_BADPARS;
        // The loop runs to the end on purpose: of several handlers installed for one menu, the
        // last one wins.
        for (const auto& [id, proc] : handlers_)
            if (id == menuId) handler = proc;
    }
    if (!handler) return APIERR_MISSINGCODE;
    // The add-on may call back into the host, so the lock is not held here.
    API_MenuParams params;
    // The handler gets the same 1-based item index that was checked above.
    params.menuItemRef = {menuId, itemIndex};
    return handler(&params);
}

GSErrCode HostRegistrations::OnRegisterMenu(int16_t menuId, int16_t promptId, int32_t position, int32_t flags)
{
    std::lock_guard lock(mutex_);
    // Tested before the resources, so a refused menu answers the injected code even if its strings
    // are absent. Nothing is recorded, so installing a handler for it fails too, unless it was
    // registered before the refusal.
    if (auto refused = refused_.find(menuId); refused != refused_.end()) return refused->second;
    const std::vector<std::string>* texts = resources_.StringList(menuId);
    const std::vector<std::string>* prompts = resources_.StringList(promptId);
    // Both lists must exist, but only the menu texts must be non-empty; the prompts may be empty
    // or differ in length from the texts.
    if (!texts || !prompts || texts->empty()) return APIERR_BADPARS;
    // Menu ids stay unique, which lets the other lookups stop at the first match.
    for (const MenuRecord& menu : menus_)
        if (menu.menuId == menuId) return APIERR_BADPARS;
    menus_.push_back({menuId, promptId, position, flags, *texts, *prompts});
    return NoError;
}

GSErrCode HostRegistrations::OnInstallMenuHandler(int16_t menuId, APIMenuCommandProc handler)
{
    std::lock_guard lock(mutex_);
    if (!handler) return APIERR_BADPARS;
    const bool registered =
        std::any_of(menus_.begin(), menus_.end(), [&](const MenuRecord& m) { return m.menuId == menuId; });
    if (!registered) return APIERR_BADPARS;
    // Appended, not replaced, to keep the installation order that HandlerMenus reports.
    handlers_.emplace_back(menuId, handler);
    return NoError;
}

GSErrCode HostRegistrations::OnRegisterPanel(const PanelRecord& panel)
{
    std::lock_guard lock(mutex_);
    // The same reference may be registered more than once; handlers are kept per reference, so
    // such panels share them.
    panels_.push_back(panel);
    return NoError;
}

GSErrCode HostRegistrations::OnInstallPanelHandler(int32_t refCon, const PanelHandlers& handlers)
{
    std::lock_guard lock(mutex_);
    const bool registered =
        std::any_of(panels_.begin(), panels_.end(), [&](const PanelRecord& p) { return p.refCon == refCon; });
    // Only the creator is required. The destroyer may be null, so whoever uses HandlersOfPanel
    // must test it before calling.
    if (!registered || !handlers.create) return APIERR_BADPARS;
    panelHandlers_[refCon] = handlers;
    return NoError;
}

GSErrCode HostRegistrations::OnRegisterSupportedElemType(const ElemTypeRecord& type)
{
    std::lock_guard lock(mutex_);
    elemTypes_.push_back(type);
    return NoError;
}

GSErrCode HostRegistrations::OnRegisterModelessWindow(int32_t referenceID, uint32_t flags, const std::string& guidText)
{
    std::lock_guard lock(mutex_);
    // Either a known reference or a known GUID text is enough to refuse. The texts are compared
    // exactly, so a difference in letter case makes them distinct.
    for (const PaletteRecord& palette : palettes_)
        if (palette.referenceID == referenceID || palette.guidText == guidText) return APIERR_BADPARS;
    palettes_.push_back({referenceID, flags, guidText});
    return NoError;
}

GSErrCode HostRegistrations::OnUnregisterModelessWindow(int32_t referenceID)
{
    std::lock_guard lock(mutex_);
    auto found = std::find_if(palettes_.begin(), palettes_.end(),
                              [&](const PaletteRecord& p) { return p.referenceID == referenceID; });
    if (found == palettes_.end()) return APIERR_BADPARS;
    // Erasing frees both the reference and the GUID text for a new registration.
    palettes_.erase(found);
    return NoError;
}

GSErrCode HostRegistrations::OnInterface(uint32_t code, void* par1, void* par2)
{
    std::lock_guard lock(mutex_);
    switch (code) {
    case APIIo_SetMenuItemFlagsID: {
        if (!par1 || !par2) return APIERR_BADPARS;
        const auto& item = *static_cast<const API_MenuItemRef*>(par1);
        auto menu =
            std::find_if(menus_.begin(), menus_.end(), [&](const MenuRecord& m) { return m.menuId == item.menuResID; });
        // Items count from 1. A menu of two texts has one item, so index 1 passes while 0 and 2
        // are refused.
        if (menu == menus_.end() || item.itemIndex < 1 || item.itemIndex > ItemCount(*menu)) return APIERR_BADPARS;
        // Setting flags again replaces the whole value; bits are not merged with the earlier ones.
        itemFlags_[{item.menuResID, item.itemIndex}] = *static_cast<const int32_t*>(par2);
        return NoError;
    }
    // Only counted: neither parameter is read, so both may be null.
    case APIDo_RebuildID: ++rebuilds_; return NoError;
    default: return APIERR_MISSINGFUNC;
    }
}

}  // namespace host
