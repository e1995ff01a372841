// The host's add-on interface as the add-on calls it. Every call goes through the
// function table that the host fills when it loads the add-on; a function the host left
// unset answers APIERR_MISSINGFUNC and does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gs/GSErrCode.h"
#include "platform/gs/MemoryHandles.h"

constexpr GSErrCode APIERR_GENERAL = static_cast<GSErrCode>(0x81060001);
constexpr GSErrCode APIERR_BADPARS = static_cast<GSErrCode>(0x81060003);
constexpr GSErrCode APIERR_BADINDEX = static_cast<GSErrCode>(0x81060006);
constexpr GSErrCode APIERR_MISSINGCODE = static_cast<GSErrCode>(0x81060013);
constexpr GSErrCode APIERR_NOTFOUND = static_cast<GSErrCode>(0x81060024);
constexpr GSErrCode APIERR_MISSINGFUNC = static_cast<GSErrCode>(0x81060387);

// Four-character codes, first character in the high byte.
constexpr uint32_t HostCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) | static_cast<uint8_t>(code[3]);
}

// Process window codes of ACAPI_Interface and their parameters:
//   'IPWD' open:        par1 const std::string* title, par2 const int32_t* phase count
//   'SPRP' next phase:  par1 const std::string* phase text, par2 const int32_t* maximum
//   'SPRV' value:       par1 const int32_t* value
//   'CPWD' close
//   'CANC' cancelled:   par1 bool* answer
constexpr uint32_t APIIo_InitProcessWindowID = HostCode("IPWD");
constexpr uint32_t APIIo_SetNextProcessPhaseID = HostCode("SPRP");
constexpr uint32_t APIIo_SetProcessValueID = HostCode("SPRV");
constexpr uint32_t APIIo_CloseProcessWindowID = HostCode("CPWD");
constexpr uint32_t APIIo_IsProcessCanceledID = HostCode("CANC");

// One section of a library part: its four-character type and sub-identifier.
struct API_LibPartSection {
    uint32_t sectType = 0;
    int16_t subIdent = 0;
};

// Menus: the item a command came from (item 1 is the first after the menu title).
struct API_MenuItemRef {
    int16_t menuResID = 0;
    int32_t itemIndex = 0;
};
struct API_MenuParams {
    API_MenuItemRef menuItemRef;
};
using APIMenuCommandProc = GSErrCode (*)(const API_MenuParams* params);

// 'SMIF' set the flags of a menu item: par1 const API_MenuItemRef*, par2 const int32_t* flags
// 'RBLD' regenerate the placed parts:  par1 const bool* regenerate
constexpr uint32_t APIIo_SetMenuItemFlagsID = HostCode("SMIF");
constexpr uint32_t APIDo_RebuildID = HostCode("RBLD");
constexpr int32_t API_MenuItemChecked = 2;

// The element type of the host's version 26 interface; earlier versions take the type
// and variation as two integers.
struct API_ElemType {
    int32_t typeID = 0;
    int32_t variationID = 0;
    uint8_t classificationID[16] = {};
};
static_assert(sizeof(API_ElemType) == 24);
constexpr int32_t API_ObjectID = 6;

// The element type as it reaches a registration: `record` set for version 26, else the
// two integers.
struct ElemTypeArgument {
    const API_ElemType* record = nullptr;
    int32_t typeID = 0;
    int32_t variationID = 0;
};

struct HostModelFunctions;    // ModelInterface.h
struct HostLibPartFunctions;  // LibPartInterface.h

struct HostFunctionTable {
    GSErrCode (*interfaceCall)(uint32_t code, void* par1, void* par2) = nullptr;
    // Hands the section data in a new handle, which the caller frees.
    GSErrCode (*libPartGetSection)(int32_t libInd, const API_LibPartSection* section, GSHandle* data) = nullptr;
    // The 1-based index of the library part of that file name (without extension).
    GSErrCode (*libPartSearch)(const std::string* name, int32_t* libInd) = nullptr;
    // The project: selection, elements, 3D model, attributes, library parts.
    const HostModelFunctions* model = nullptr;
    // Building library parts: create, sections, parameters, 2D drawing, save.
    const HostLibPartFunctions* libPart = nullptr;
    GSErrCode (*registerMenu)(int16_t menuStrResID, int16_t promptStrResID, int32_t menuPosCode,
                              int32_t menuFlags) = nullptr;
    GSErrCode (*installMenuHandler)(int16_t menuStrResID, APIMenuCommandProc handler) = nullptr;
    GSErrCode (*registerSettingsPanel)(int32_t refCon, const ElemTypeArgument* type, int16_t iconId, int32_t titleStrId,
                                       int32_t pageId, int32_t growType, bool visibleByDefault) = nullptr;
    GSErrCode (*registerInfoBoxPanel)(int32_t refCon, const ElemTypeArgument* type, int32_t titleStrId, int32_t pageId,
                                      bool visibleByDefault) = nullptr;
    // The creator and destroyer of a registered panel's page (ToolUIPanel.h).
    GSErrCode (*installPanelHandler)(int32_t refCon, GSErrCode (*create)(int32_t, const void*, void*, void**),
                                     GSErrCode (*destroy)(int32_t, void*)) = nullptr;
    // The element types whose selection the add-on follows.
    GSErrCode (*registerSupportedElemType)(const ElemTypeArgument* type) = nullptr;
    GSErrCode (*registerModelessWindow)(int32_t referenceID, uint32_t flags, const std::string* guidText) = nullptr;
    GSErrCode (*unregisterModelessWindow)(int32_t referenceID) = nullptr;
    // Adds a line to the host's session report, the window where the host and its add-ons
    // tell the user what went wrong while the project was worked on; with `show` the
    // window is brought up as well.
    GSErrCode (*writeReport)(const std::string* text, bool show) = nullptr;
};

// The table the add-on calls through; the host (or its stand-in) fills it.
HostFunctionTable& HostFunctions();

GSErrCode ACAPI_Interface(uint32_t code, void* par1, void* par2);
GSErrCode ACAPI_LibPart_GetSection(int32_t libInd, const API_LibPartSection* section, GSHandle* data);
GSErrCode ACAPI_LibPart_Search(const std::string& name, int32_t* libInd);
GSErrCode ACAPI_Register_Menu(int16_t menuStrResID, int16_t promptStrResID, int32_t menuPosCode, int32_t menuFlags);
GSErrCode ACAPI_Install_MenuHandler(int16_t menuStrResID, APIMenuCommandProc handler);
GSErrCode ACAPI_RegisterSettingsPanel(int32_t refCon, const ElemTypeArgument& type, int16_t iconId, int32_t titleStrId,
                                      int32_t pageId, int32_t growType, bool visibleByDefault);
GSErrCode ACAPI_RegisterInfoBoxPanel(int32_t refCon, const ElemTypeArgument& type, int32_t titleStrId, int32_t pageId,
                                     bool visibleByDefault);
GSErrCode ACAPI_Register_SupportedElemType(const ElemTypeArgument& type);
GSErrCode ACAPI_RegisterModelessWindow(int32_t referenceID, uint32_t flags, const std::string& guidText);
GSErrCode ACAPI_UnregisterModelessWindow(int32_t referenceID);
GSErrCode ACAPI_WriteReport(const std::string& text, bool show);
