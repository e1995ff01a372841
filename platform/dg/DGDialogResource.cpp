// The dialog resources the host handed the dialog manager.
#include "platform/dg/DGDialogResource.h"

#include <map>
#include <utility>

namespace {

// Keeps one shared table of dialog resources keyed by module and id, built on first use, whose
// lookups hand out pointers into the stored entries.
std::map<std::pair<GSResModule, int16_t>, DGDialogResource>& Resources()
{
    static std::map<std::pair<GSResModule, int16_t>, DGDialogResource> resources;
    return resources;
}

}  // namespace

void DGRegisterDialogResource(GSResModule module, int16_t resourceId, const DGDialogResource& resource)
{
    Resources()[{module, resourceId}] = resource;
}

const DGDialogResource* DGFindDialogResource(GSResModule module, int16_t resourceId)
{
    auto found = Resources().find({module, resourceId});
    // The pointer lasts until the entry is forgotten; registering the id again changes what it
    // shows.
    return found == Resources().end() ? nullptr : &found->second;
}

void DGForgetDialogResources(GSResModule module)
{
    std::erase_if(Resources(), [&](const auto& entry) { return entry.first.first == module; });
}
