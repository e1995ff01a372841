// The add-on's side of the Object tool and undoable command requests.
#include "platform/host/ModelCommands.h"

#include "platform/host/ModelInterface.h"

// Passes Object tool and undo requests to the model section of the host's function table. A null
// section or entry answers APIERR_MISSINGFUNC with the outputs untouched; otherwise the host's
// result is returned as it is.
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo)
{
    const HostModelFunctions* model = HostFunctions().model;
    if (!model || !model->elementGetDefaults) return APIERR_MISSINGFUNC;
    return model->elementGetDefaults(element, memo);
}

GSErrCode ACAPI_Element_GetElemList(int32_t typeID, std::vector<API_Guid>* list)
{
    const HostModelFunctions* model = HostFunctions().model;
    if (!model || !model->elementGetList) return APIERR_MISSINGFUNC;
    return model->elementGetList(typeID, list);
}

// When the entry is missing the command does not run at all, so callers must check the result
// before relying on its effects.
GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& title, const std::function<GSErrCode()>& command)
{
    const HostModelFunctions* model = HostFunctions().model;
    if (!model || !model->callUndoableCommand) return APIERR_MISSINGFUNC;
    return model->callUndoableCommand(&title, &command);
}
