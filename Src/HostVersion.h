// What differs between the builds of the add-on for host versions 23 to 26. Defined by
// the one source compiled per build (version/HostVersion.cpp).
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

namespace plugin {

struct HostVersion {
    uint32_t interfaceWord;  // of the exported record
    int32_t number;          // 26000 for host version 26
    const char* fileTag;     // in file names: "VO26", "AC25", "AC24", "AC23"
};

const HostVersion& ThisHostVersion();

// The object element type as this host version takes it: a 24-byte record for 26, the
// type and variation numbers before.
ElemTypeArgument ObjectElemType();

}  // namespace plugin
