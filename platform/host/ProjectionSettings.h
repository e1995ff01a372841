// The host's 3D projection settings as the environment request 'GP3D' hands them to an
// add-on. The record is the stand-in's own; it holds only the fields the add-on reads.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"
#include "platform/host/EnvironmentRequests.h"

// 'GP3D': par1 API_3DProjectionInfo*, which the host fills.
constexpr uint32_t APIEnv_Get3DProjectionSetsID = HostCode("GP3D");

struct API_3DProjectionInfo {
    bool isPersp = false;
    double sunAzimuth = 0.0;   // degrees
    double sunAltitude = 0.0;  // degrees
};
