// The host's environment requests.
#include "platform/host/EnvironmentRequests.h"

GSErrCode ACAPI_Environment(uint32_t code, void* par1, void* par2) { return ACAPI_Interface(code, par1, par2); }
