// The Object tool and undoable command requests through the host's function table.
#include "Src/achost/HostObjectTool.h"

#include "Src/achost/HostText.h"
#include "platform/host/ModelCommands.h"

namespace achost {

// Wraps single host requests for the Object tool, its placed elements and undoable commands,
// passing the host's error code back unchanged. Records are zeroed before their type is set.
GSErrCode GetObjectToolDefault(API_Element& element)
{
    element = {};
    element.header.typeID = API_ObjectID;
    return ACAPI_Element_GetDefaults(&element, nullptr);
}

GSErrCode ActivateObjectTool()
{
    API_ToolBoxItem item{};
    item.type.typeID = API_ObjectID;
    return ACAPI_Interface(APIEnv_SetToolBoxModeID, &item, nullptr);
}

// The list alone cannot tell an empty project from a failed request; check result.
std::vector<API_Guid> PlacedObjects(GSErrCode& result)
{
    std::vector<API_Guid> list;
    result = ACAPI_Element_GetElemList(API_ObjectID, &list);
    return list;
}

GSErrCode RunUndoableCommand(const std::string& title, const std::function<GSErrCode()>& command)
{
    return ACAPI_CallUndoableCommand(ToUniString(title), command);
}

}  // namespace achost
