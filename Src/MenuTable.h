// The add-on's menus in the host: their registration at RegisterInterface, in a fixed
// order that stops at the first refusal, and the one command handler for all of them.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

namespace plugin {

constexpr int16_t kDetailLevelMenu = 32512;
constexpr int16_t kDeveloperMenu = 32514;

// Registers the menus; the first refusal's code, 0 when all were registered. The
// developer menu is registered only with the developer flag.
GSErrCode RegisterMenus();
// Installs the handler for every menu; the result of the last installation.
GSErrCode InstallMenuHandlers(APIMenuCommandProc handler);

}  // namespace plugin
