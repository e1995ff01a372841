// GUID creation of the COM library (CoCreateGuid).
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace win {

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);

constexpr HRESULT RPC_S_UUID_NO_ADDRESS = static_cast<HRESULT>(0x800706CB);

// A new random (version 4) GUID from the operating system's randomness; S_OK, or a failure
// code with the GUID left zero when the system has no randomness to give.
HRESULT CoCreateGuid(GUID* guid);

}  // namespace win
