// The host's environment requests; they reach the host through the same function-table
// entry as its interface requests.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

GSErrCode ACAPI_Environment(uint32_t code, void* par1, void* par2 = nullptr);
