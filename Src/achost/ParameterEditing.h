// The host's parameter-editing context: the object the host hands over while the user
// edits the settings of a placed library part, kept between the object hooks, and what it
// tells about the edited part.
#pragma once

#include <cstdint>

#include "platform/host/ParameterEditing.h"

namespace achost {

// Kept until cleared; the host keeps the object alive for as long.
void SetParameterEditingContext(const API_ParamEditingContext* context);
void ClearParameterEditingContext();
// Null while no settings are being edited. Set on the UI thread, read by the GDL requests.
const API_ParamEditingContext* ParameterEditingContext();

// The edited object's library-part index; false when the context cannot tell.
bool EditedLibraryPartIndex(const API_ParamEditingContext& context, int32_t& libInd);
// The edited parameter records in a new handle, which the caller frees; the host's error
// (and no handle) when they cannot be read.
GSErrCode EditedParameters(const API_ParamEditingContext& context, GSHandle& params, int32_t& count);

}  // namespace achost
