// The add-on's resource module in the stand-in: the add-on has exactly one.
#include "platform/dg/DGIcon.h"

GSResModule ACAPI_GetOwnResModule() { return 1; }
