// The GDL extension's channels: each OPEN that reaches the add-on through a checked bridge
// record gets the lowest free channel number and keeps the handler and entry it found;
// OUTPUT sends its values through them; CLOSE frees the number.
#pragma once

#include <cstdint>

#include "platform/host/GdlExtensionInterface.h"

namespace gdx {

// The function table for the interface version, or null for another version. The add-on
// reached is the one of `hostVersion` loaded from the extension's own folder.
const GDLExtensionFunctions* ExtensionFunctions(uint32_t interfaceVersion, int hostVersion);

}  // namespace gdx
