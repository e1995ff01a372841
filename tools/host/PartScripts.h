// What the host's GDL engine reads from a library part file to draw it: the parameter
// script ('VLSC'), the 2D ('2DSC') and 3D ('3DSC') script sections and the parameters (the
// stand-in 'PARD' section: A and B, the record count, then the records).
#pragma once

#include <string>
#include <vector>

#include "platform/host/HostRecords.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/PartParameters.h"

namespace tessaline_host {

struct PartScripts {
    std::string parameterScript, script2D, script3D;  // a missing section reads as empty
};

using host::PartParameters;
using host::ReadParameters;

PartScripts ReadScripts(const host::LibraryPartFile& file);

}  // namespace tessaline_host
