// The stand-in host's side of what an add-on registers: menus with their texts from the
// add-on's resources, menu handlers and item flags, the object panels, the followed
// element types, modeless palettes and rebuild requests. The host program shows them
// and chooses menu commands through them; tests read them.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/AddOnInterface.h"
#include "platform/standin/ResourceFile.h"

namespace host {

struct MenuRecord {
    int16_t menuId = 0, promptId = 0;
    int32_t position = 0, flags = 0;
    std::vector<std::string> texts, prompts;  // first text: the menu title
};

// An element type as the add-on handed it: a 24-byte record or two integers.
struct ElemTypeRecord {
    bool asRecord = false;
    int32_t typeID = 0, variationID = 0;
};

struct PanelRecord {
    bool infoBox = false;
    int32_t refCon = 0;
    ElemTypeRecord type;
    int16_t iconId = 0;
    int32_t titleStrId = 0, pageId = 0, growType = 0;
    bool visibleByDefault = false;
};

// The creator and destroyer an add-on installed for a panel's reference.
struct PanelHandlers {
    GSErrCode (*create)(int32_t, const void*, void*, void**) = nullptr;
    GSErrCode (*destroy)(int32_t, void*) = nullptr;
};

struct PaletteRecord {
    int32_t referenceID = 0;
    uint32_t flags = 0;
    std::string guidText;
};

class HostRegistrations {
public:
    static HostRegistrations& Get();

    // Fills this part of the function table; StandInHost::Install fills the rest.
    void Install();
    // Forgets every registration and refusal; keeps the resources.
    void Reset();

    void SetResources(const ResourceFile& resources);
    // The next registrations of that menu list answer `code`.
    void RefuseMenu(int16_t menuId, GSErrCode code);

    std::vector<MenuRecord> Menus() const;
    std::vector<int16_t> HandlerMenus() const;  // in installation order
    int32_t ItemFlags(int16_t menuId, int32_t itemIndex) const;
    std::vector<PanelRecord> Panels() const;
    // Empty handlers when none were installed for the reference.
    PanelHandlers HandlersOfPanel(int32_t refCon) const;
    std::vector<ElemTypeRecord> SupportedElemTypes() const;
    std::vector<PaletteRecord> Palettes() const;  // registered now
    int32_t RebuildCount() const;

    // Chooses the item as a user would: runs the handler installed for the menu list.
    // APIERR_BADPARS when the list is not registered or has no such item,
    // APIERR_MISSINGCODE when no handler is installed.
    GSErrCode Choose(int16_t menuId, int32_t itemIndex);

    // The host functions of the table.
    GSErrCode OnRegisterMenu(int16_t menuId, int16_t promptId, int32_t position, int32_t flags);
    GSErrCode OnInstallMenuHandler(int16_t menuId, APIMenuCommandProc handler);
    GSErrCode OnRegisterPanel(const PanelRecord& panel);
    // APIERR_BADPARS for a reference that no panel was registered with, or no creator.
    GSErrCode OnInstallPanelHandler(int32_t refCon, const PanelHandlers& handlers);
    GSErrCode OnRegisterSupportedElemType(const ElemTypeRecord& type);
    GSErrCode OnRegisterModelessWindow(int32_t referenceID, uint32_t flags, const std::string& guidText);
    GSErrCode OnUnregisterModelessWindow(int32_t referenceID);
    // 'SMIF' and 'RBLD'; APIERR_MISSINGFUNC for other codes.
    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

private:
    mutable std::mutex mutex_;
    ResourceFile resources_;
    std::map<int16_t, GSErrCode> refused_;
    std::vector<MenuRecord> menus_;
    std::vector<std::pair<int16_t, APIMenuCommandProc>> handlers_;
    std::map<std::pair<int16_t, int32_t>, int32_t> itemFlags_;
    std::vector<PanelRecord> panels_;
    std::map<int32_t, PanelHandlers> panelHandlers_;
    std::vector<ElemTypeRecord> elemTypes_;
    std::vector<PaletteRecord> palettes_;
    int32_t rebuilds_ = 0;
};

ElemTypeRecord ToRecord(const ElemTypeArgument* type);
// Items of a menu, and the index in `texts` (and `prompts`) of the text of item 1.
int32_t ItemCount(const MenuRecord& menu);
size_t FirstItemText(const MenuRecord& menu);

}  // namespace host
