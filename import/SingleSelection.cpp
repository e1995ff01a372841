// The one selected library object and its GDL handler entry.
#include "import/SingleSelection.h"

#include <vector>

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostObjects.h"
#include "libpart/te3d/GdlManager.h"
#include "platform/host/AddOnInterface.h"
#include "platform/host/ModelInterface.h"

namespace {

// The host's answer when the selection has changed while it was asked; it still holds.
constexpr GSErrCode kSelectionChanged = static_cast<GSErrCode>(0x810600CE);

}  // namespace

namespace HostSelection {

archiCad::lib::gdl::GDLCache* GetSingleSelectedGuid(archiCad::lib::gdl::GDLManager& handler, std::string& text,
                                                    API_Element& element)
{
    API_SelectionInfo info;
    std::vector<API_Guid> guids;
    const GSErrCode error = ACAPI_Selection_Get(&info, &guids, true, true, 0);
    if ((error != NoError && error != kSelectionChanged) || info.typeID == 0 || guids.size() != 1) return nullptr;
    text = APIGuidToText(guids[0]);
    if (!achost::GetElement(guids[0], element) || element.header.typeID != API_ObjectID) return nullptr;
    text = achost::ElementLibraryPartName(element);
    return handler.Find(text, false);
}

}  // namespace HostSelection
