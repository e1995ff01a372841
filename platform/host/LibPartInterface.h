// The host's interface for building library parts: search by record, create, sections
// written piece by piece, the parameter list and its details, the part's 2D drawing and
// save. Like the rest of the add-on interface the calls go through the host's function
// table (its `libPart` part); a function the host left unset answers APIERR_MISSINGFUNC.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"
#include "platform/host/DrawingElements.h"
#include "platform/host/HostRecords.h"

// 'OWLP': par1 const int32_t* (1 on, 0 off). While on, a part may be created over an
// existing one of the same name in the same folder.
constexpr uint32_t APIEnv_OverwriteLibPartID = HostCode("OWLP");

// The section header as the writer announces a section: type, sub-identifier, zeros.
struct API_LibPartSectionHeader {
    uint32_t sectType = 0;
    int16_t subIdent = 0;
    uint8_t reserved[6] = {};
};
static_assert(sizeof(API_LibPartSectionHeader) == 12);

// The parameter list's details record.
struct API_LibPartDetails {
    uint8_t bytes[3200] = {};
};

struct HostLibPartFunctions {
    // 0 when a part of the record's name exists in the record's folder.
    GSErrCode (*search)(API_LibPart* part, bool warnings, bool noMissing) = nullptr;
    // Starts the part being built; later sections go into it.
    GSErrCode (*create)(const API_LibPart* part) = nullptr;
    GSErrCode (*sectionBegin)(const API_LibPartSectionHeader* header) = nullptr;
    GSErrCode (*sectionWrite)(int32_t size, const char* data) = nullptr;
    GSErrCode (*sectionEnd)() = nullptr;
    GSErrCode (*addSection)(const API_LibPartSectionHeader* header, GSConstHandle data, const char* text) = nullptr;
    // A new handle holding the parameter section built from the records; the caller frees it.
    GSErrCode (*buildParamSection)(const API_LibPart* part, GSConstHandle records, double a, double b,
                                   GSHandle* section) = nullptr;
    GSErrCode (*setParamDetails)(const API_LibPart* part, GSConstHandle section,
                                 const API_LibPartDetails* details) = nullptr;
    GSErrCode (*setUp2DDrawing)() = nullptr;
    // The defaults of the record's type, and an element created from a record into the
    // drawing set up (DrawingElements.h).
    GSErrCode (*elementDefaults)(API_ElementRecord* element) = nullptr;
    GSErrCode (*elementCreate)(const API_ElementRecord* element) = nullptr;
    // A new handle holding the part's 2D drawing; the caller frees it.
    GSErrCode (*get2DDrawing)(GSHandle* drawing) = nullptr;
    // Writes the part file and ends the build.
    GSErrCode (*save)(API_LibPart* part) = nullptr;
};

GSErrCode ACAPI_LibPart_Search(API_LibPart* part, bool warnings, bool noMissing);
GSErrCode ACAPI_LibPart_Create(const API_LibPart* part);
GSErrCode ACAPI_LibPart_NewSection(const API_LibPartSectionHeader* header);
GSErrCode ACAPI_LibPart_WriteSection(int32_t size, const char* data);
GSErrCode ACAPI_LibPart_EndSection();
GSErrCode ACAPI_LibPart_AddSectionHandle(const API_LibPartSectionHeader* header, GSConstHandle data, const char* text);
GSErrCode ACAPI_LibPart_GetSect_ParamDef(const API_LibPart* part, GSConstHandle records, double a, double b,
                                         GSHandle* section);
GSErrCode ACAPI_LibPart_SetDetails_ParamDef(const API_LibPart* part, GSConstHandle section,
                                            const API_LibPartDetails* details);
GSErrCode ACAPI_LibPart_SetUpSect_2DDrawHdl();
GSErrCode ACAPI_LibPart_GetSect_2DDrawHdl(GSHandle* drawing);
GSErrCode ACAPI_LibPart_Save(API_LibPart* part);
