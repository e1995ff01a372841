// Debug mode from the developer switches.
#include "Src/DebugMode.h"

#include "foundation/DeveloperSwitches.h"

namespace plugin {

bool IsDebugMode() { return IsDeveloperModeA(); }

}  // namespace plugin
