// The stand-in host's parameter-editing context: what its object settings dialog hands the
// add-on's object hook while the user edits a placed part. It answers the part's index
// and the parameters as they were edited.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/HostRecords.h"
#include "platform/host/ParameterEditing.h"

namespace host {

class ObjectSettingsContext : public API_ParamEditingContext {
public:
    ObjectSettingsContext();

    int32_t libInd = 0;
    std::vector<API_AddParType> parameters;
    // Failure injection for tests: the records cannot be read.
    bool refuseParameters = false;
};

}  // namespace host
