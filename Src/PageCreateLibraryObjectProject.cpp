// The project check both callers of the create page run before they open it: parts and
// materials go into a project, so without one there is nothing to create them in.
#include <memory>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/PageCreateLibraryObject.h"
#include "platform/host/ProjectInfo.h"

namespace ui {

bool PageCreateLibraryObject::CheckProjectOpen()
{
    API_ProjectInfo info;
    ACAPI_Environment(APIEnv_ProjectID, &info);
    // The host's locations are ours to free, whatever the answer.
    const std::unique_ptr<IO::Location> location(info.location);
    const std::unique_ptr<IO::Location> shared(info.location_team);
    if (location || shared) return true;
    archiCad::ui::UIContext::Get().Alert(tutil::AlertKind::error, "Tessaline - Import Error",
                                         "Please open/create an ARCHICAD project first.", "Operation Cancelled!", "OK",
                                         "", "");
    return false;
}

}  // namespace ui
