// The stand-in's parameter-editing context.
#include "platform/standin/ObjectSettingsContext.h"

#include <cstring>

#include "platform/host/AddOnInterface.h"

namespace host {

namespace {

// Answers the add-on's questions about the part being edited from plain fields that the test fills
// in. The constructor puts two free functions into the base record's function slots, and each
// casts the record it is handed back to the full context, so it must be given an
// ObjectSettingsContext.
const ObjectSettingsContext& Self(const API_ParamEditingContext* self)
{
    return *static_cast<const ObjectSettingsContext*>(self);
}

GSErrCode LibraryPartIndex(const API_ParamEditingContext* self, int32_t* libInd)
{
    if (!libInd) return APIERR_BADPARS;
    *libInd = Self(self).libInd;
    return NoError;
}

GSErrCode Parameters(const API_ParamEditingContext* self, GSHandle* params, int32_t* count)
{
    if (!params || !count) return APIERR_BADPARS;
    *params = nullptr;
    *count = 0;
    // Both outputs are already cleared, so a refusal or failed allocation leaves a null handle and
    // a zero count.
    const ObjectSettingsContext& context = Self(self);
    if (context.refuseParameters) return APIERR_GENERAL;
    const size_t bytes = context.parameters.size() * sizeof(API_AddParType);
    *params = BMAllocateHandle(static_cast<int32_t>(bytes), ALLOCATE_CLEAR, 0);
    if (!*params) return APIERR_GENERAL;
    // The add-on gets a copy of the records; changing it does not touch the context.
    if (bytes) std::memcpy(**params, context.parameters.data(), bytes);
    *count = static_cast<int32_t>(context.parameters.size());
    return NoError;
}

}  // namespace

ObjectSettingsContext::ObjectSettingsContext()
{
    getLibraryPartIndex = &LibraryPartIndex;
    getParameters = &Parameters;
}

}  // namespace host
