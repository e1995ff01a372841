// The kept parameter-editing context and its questions.
#include "Src/achost/ParameterEditing.h"

#include <atomic>

#include "platform/host/AddOnInterface.h"

namespace achost {

namespace {

// Keeps one process-wide pointer to the host's editing context and wraps two of the context's own
// queries. The pointer is borrowed, so nothing here copies or frees what it points to. Both
// queries reset their outputs first and treat a null function pointer as failure.
std::atomic<const API_ParamEditingContext*> keptContext{nullptr};

}  // namespace

void SetParameterEditingContext(const API_ParamEditingContext* context) { keptContext = context; }

void ClearParameterEditingContext() { keptContext = nullptr; }

const API_ParamEditingContext* ParameterEditingContext() { return keptContext.load(); }

bool EditedLibraryPartIndex(const API_ParamEditingContext& context, int32_t& libInd)
{
    libInd = -1;
    if (context.getLibraryPartIndex == nullptr) return false;
    // The answer goes into a local first, so a failed call leaves libInd at -1.
    int32_t index = -1;
    if (context.getLibraryPartIndex(&context, &index) != NoError) return false;
    libInd = index;
    return true;
}

GSErrCode EditedParameters(const API_ParamEditingContext& context, GSHandle& params, int32_t& count)
{
    params = nullptr;
    count = 0;
    if (context.getParameters == nullptr) return APIERR_MISSINGFUNC;
    const GSErrCode read = context.getParameters(&context, &params, &count);
    if (read != NoError) {
        // A handle filled in before the failure is released here, so the caller has nothing to
        // free.
        BMKillHandle(&params);
        count = 0;
    }
    return read;
}

}  // namespace achost
