// The object the host hands an add-on's object hooks while the user edits the settings of
// a placed library part: asked, it names the edited part and gives the part's parameter
// records as they stand in the settings being edited.
#pragma once

#include <cstdint>

#include "platform/gs/GSErrCode.h"
#include "platform/gs/MemoryHandles.h"

struct API_ParamEditingContext {
    // The 1-based library-part index of the edited object.
    GSErrCode (*getLibraryPartIndex)(const API_ParamEditingContext* self, int32_t* libInd) = nullptr;
    // The edited records in a new handle of API_AddParType records, which the caller frees.
    GSErrCode (*getParameters)(const API_ParamEditingContext* self, GSHandle* params, int32_t* count) = nullptr;
};
