// Debug mode, the second gate of the developer features beside the debug level: on when
// the developer's marker file is present.
#pragma once

namespace plugin {

bool IsDebugMode();

}  // namespace plugin
