// The host's information about the open project, as the environment request 'PROJ' hands it
// to an add-on. The record is the stand-in's own; it holds only the fields the add-on reads.
#pragma once

#include <cstdint>

#include "platform/host/EnvironmentRequests.h"
#include "platform/io/Location.h"

// 'PROJ': par1 API_ProjectInfo*, which the host fills. The locations are the host's
// allocations; the caller deletes them.
constexpr uint32_t APIEnv_ProjectID = HostCode("PROJ");

struct API_ProjectInfo {
    bool untitled = true;                   // never saved
    bool teamwork = false;                  // shared through a server
    IO::Location* location = nullptr;       // the project file; null when there is none
    IO::Location* location_team = nullptr;  // the shared project; null unless teamwork
};
