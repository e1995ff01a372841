// The device lock: the one re-entrant lock that guards the active scene and every device
// object against the view threads. It is also the scene lock, so lower subsystems take it
// here without knowing the device; the main device uses this same lock as its deviceLock.
#pragma once

#include "foundation/Mutex.h"

namespace tgl {

tutil::Mutex& DeviceLock();

}  // namespace tgl
