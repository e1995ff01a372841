// Dialog resources of a resource module as the host's dialog manager builds panels from
// them: the size, the title and the items with their texts and tool tips. The host hands
// the manager the resources of each module it loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"

struct DGResourceItem {
    int16_t type = DG_ITM_BUTTON;
    int16_t x = 0, y = 0, width = 0, height = 0;
    std::string text;  // UTF-8
    std::string help;  // the tool tip of the dialog's help record
};

struct DGDialogResource {
    std::string title;
    int16_t width = 0, height = 0;
    std::vector<DGResourceItem> items;  // item 1 first
};

// Replaces what the module held under that id.
void DGRegisterDialogResource(GSResModule module, int16_t resourceId, const DGDialogResource& resource);
// Null when the module has no dialog of that id.
const DGDialogResource* DGFindDialogResource(GSResModule module, int16_t resourceId);
void DGForgetDialogResources(GSResModule module);
