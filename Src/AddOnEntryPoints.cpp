// The start and stop sequence of the add-on in the host.
#include "Src/AddOnEntryPoints.h"

#include <cstring>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/HostNotifications.h"
#include "Src/HostPanels.h"
#include "Src/HostVersion.h"
#include "Src/MenuCommands.h"
#include "Src/MenuTable.h"
#include "Src/PageOpener.h"
#include "Src/PaletteGuids.h"
#include "Src/PreferencesFile.h"
#include "Src/ViewKeyEvent.h"
#include "foundation/GuardedEntry.h"
#include "tclass/ClassInfo.h"
#include "view/ViewWindow.h"
#include "vulkan/Window.h"

namespace plugin {

namespace {

// Carries the add-on from the receipt of the host's function table to its shutdown.
// ReceiveHostFunctions has to run first, since the entry points refuse to work until this flag is
// set. RegisterInterface and Initialize share the Globals singleton, the first reading the
// preferences into it and the second starting it. FreeData takes the panels, notifications and
// palettes down again and writes the preferences back.
bool hostFunctionsReceived = false;

constexpr int32_t kSettingsPanelRef = 1;
constexpr int32_t kInfoBoxPanelRef = 2;
constexpr int16_t kSettingsPanelIcon = 554;
constexpr int32_t kPanelTitle = 32700;
constexpr uint32_t kPaletteFlags = 511;

void SaveSessionState()
{
    static bool saved = false;
    if (saved) return;
    // Set before the work starts, so a second call does nothing even if the first was cut short by
    // an exception.
    saved = true;
    Globals& globals = Globals::Instance();
    // Notifications go off first, so none arrive while the palettes and dialogs are being closed.
    InstallHostNotifications(false);
    if (globals.uiContext) {
        globals.uiContext->UnregisterPalettes();
        globals.uiContext->CloseAllDialogs();
    }
    // The window layer is the host's and outlives this library: a class left registered
    // would keep a window procedure of unloaded code.
    tgl::Window::UnregisterWindowClass(1);
    // Not reported: the values stay in memory, and the old file is left as it was.
    WritePreferences(globals);
}

}  // namespace

void ReceiveHostFunctions(const HostFunctionTable& table)
{
    HostFunctions() = table;
    // Raised only after the copy, so a set flag means that the table is filled.
    hostFunctionsReceived = true;
}

bool HostFunctionsReceived() { return hostFunctionsReceived; }

int32_t CheckEnvironment(API_EnvirParams* envir)
{
    return tutil::GuardedEntry("CheckEnvironment", int32_t{APIAddon_DontRegister}, [&]() -> int32_t {
        if (!hostFunctionsReceived || !envir || envir->applicationCode != 1) return APIAddon_DontRegister;
        envir->addOnName = "Tessaline";
        envir->addOnDescription =
            "Tessaline provides advanced tools to create/edit ARCHICAD library parts and import 3D geometries "
            "from various file formats.\nVersion: 3.0.18";
        return APIAddon_Normal;
    });
}

GSErrCode RegisterInterface()
{
    return tutil::GuardedEntry("RegisterInterface", [] {
        if (!hostFunctionsReceived) return APIERR_GENERAL;
        // A failure here does not end the registration: the code is kept while the preferences are
        // read and the panels are registered.
        GSErrCode result = RegisterMenus();
        ReadPreferences(Globals::Instance());
        const ElemTypeArgument object = ObjectElemType();
        const Globals::ResourceIds& ids = Globals::Instance().resourceIds;
        ACAPI_RegisterSettingsPanel(kSettingsPanelRef, object, kSettingsPanelIcon, kPanelTitle, ids.pairs[6][0], 0,
                                    true);
        ACAPI_RegisterInfoBoxPanel(kInfoBoxPanelRef, object, kPanelTitle, ids.pairs[7][0], true);
        // A refused menu stays the answer; a later success does not hide it from the host.
        const GSErrCode typeResult = ACAPI_Register_SupportedElemType(object);
        if (result == NoError) result = typeResult;
        return result;
    });
}

GSErrCode Initialize()
{
    return tutil::GuardedEntry("Initialize", [] {
        if (!hostFunctionsReceived) return APIERR_GENERAL;
        tclass::ClassInfo::NumberAll(0, 0);
        Globals& globals = Globals::Instance();
        globals.StartUp();
        globals.StartDocument();
        // The result is kept for the return value; a failure does not stop the steps that follow.
        const GSErrCode result = InstallMenuHandlers(&HandleMenuCommand);
        // uiContext is used without a null test from here on, so these lines must stay after the
        // start calls above.
        globals.uiContext->SetPageOpener(&OpenPageByName);
        tegl::SetViewShortcutHandler(&ui::DispatchWindowKey);
        globals.uiContext->RegisterPalette(kBrowserPaletteGuid, "browser", kPaletteFlags, true);
        globals.uiContext->RegisterPalette(kMainPaletteGuid, "Tessaline", kPaletteFlags, true);
        ui::PanelACSettings::Install();
        ui::PanelACInfoBox::Install();
        // Passes in the value already held, so that the setter's effects take place at start-up.
        globals.SetDetailLevelAC(globals.detailLevelAC, false);
        // Switched on last, when the palettes and panels are in place.
        InstallHostNotifications(true);
        return result;
    });
}

GSErrCode FreeData()
{
    return tutil::GuardedEntry("FreeData", [] {
        if (!hostFunctionsReceived) return APIERR_GENERAL;
        ui::PanelACSettings::Uninstall();
        ui::PanelACInfoBox::Uninstall();
        // Has to come before StopDocument, because it still uses the UI context and the preference
        // values in Globals.
        SaveSessionState();
        // Leaves the view layer without a pointer to a function of this library.
        tegl::SetViewShortcutHandler(nullptr);
        Globals::Instance().StopDocument();
        return NoError;
    });
}

void FillExportedFuncs(API_ExportedFuncs& record)
{
    // Fields that are not assigned below reach the host as zero.
    std::memset(&record, 0, sizeof record);
    record.interfaceWord = ThisHostVersion().interfaceWord;
    record.checkEnvironment = &CheckEnvironment;
    record.registerInterface = &RegisterInterface;
    record.initialize = &Initialize;
    record.freeData = &FreeData;
    record.hostVersion = ThisHostVersion().number;
}

}  // namespace plugin
