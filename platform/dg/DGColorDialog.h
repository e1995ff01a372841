// The host dialog manager's colour picker: 16-bit channels in and out.
#pragma once

#include <cstdint>

#include "platform/gs/UniString.h"

// 1 when a colour was chosen (the channels then hold it), 0 when cancelled (unchanged).
int16_t DGGetColor(const GS::UniString& title, uint16_t* red, uint16_t* green, uint16_t* blue);
