// The stand-in project's Object tool: its default element, the toolbox switch, the list of
// placed elements and the undoable command that runs the add-on's changes.
#include "platform/standin/ObjectToolAnswers.h"

#include <cstring>

#include "platform/standin/HostProject.h"

namespace host {

// Answers tool and element queries from the shared HostProject, and records what the add-on asked
// for so tests can inspect it. The refuse flags on the project make single answers fail. Defaults
// are returned as copies, while toolbox switches and undoable commands leave entries in the
// project's logs.
GSErrCode ObjectToolDefaults(API_Element* element, API_ElementMemo* memo)
{
    if (!element) return APIERR_BADPARS;
    HostProject& project = HostProject::Get();
    if (element->header.typeID != API_ObjectID) return APIERR_BADPARS;
    if (project.refuseObjectDefaults) return APIERR_GENERAL;
    *element = project.objectDefault;
    // The stored default may carry another type, so the answer is set to the type that was asked
    // for.
    element->header.typeID = API_ObjectID;
    if (memo) {
        const std::vector<API_AddParType>& parameters = project.objectDefaultParameters;
        const auto bytes = static_cast<int32_t>(parameters.size() * sizeof(API_AddParType));
        // The element is already filled in at this point, so a failed allocation returns an error
        // with the record changed.
        memo->params = BMAllocateHandle(bytes, ALLOCATE_CLEAR, 0);
        if (!memo->params) return APIERR_GENERAL;
        if (bytes) std::memcpy(*memo->params, parameters.data(), static_cast<size_t>(bytes));
    }
    return NoError;
}

GSErrCode PlacedElementList(int32_t typeID, std::vector<API_Guid>* list)
{
    if (!list) return APIERR_BADPARS;
    // Clearing first means a refused request gives an empty list, not the caller's old entries.
    list->clear();
    const HostProject& project = HostProject::Get();
    if (project.refuseElementList) return APIERR_GENERAL;
    for (const HostElement& element : project.elements)
        if (element.record.header.typeID == typeID) list->push_back(element.record.header.guid);
    return NoError;
}

GSErrCode RunUndoableCommand(const GS::UniString* title, const std::function<GSErrCode()>* command)
{
    // The last test catches a std::function that holds no target, which would throw when called.
    if (!title || !command || !*command) return APIERR_BADPARS;
    // The title is logged before the command runs, so it is kept even if the command fails.
    HostProject::Get().undoableCommands.push_back(title->ToUtf8());
    return (*command)();
}

GSErrCode SwitchToolbox(const API_ToolBoxItem& item)
{
    HostProject& project = HostProject::Get();
    // Refused switches are logged too; only an accepted one changes the active tool. A type
    // without a name counts as unknown.
    project.toolboxSwitches.push_back(item);
    if (project.refuseToolboxSwitch || ElementTypeName(static_cast<int16_t>(item.type.typeID)).empty())
        return APIERR_BADPARS;
    project.activeToolType = item.type.typeID;
    return NoError;
}

}  // namespace host
