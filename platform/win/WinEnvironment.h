// Environment variables of the process, as the Vulkan loader reads them.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// Copies the value with a NUL; returns its length, or the size needed when `size` is too
// small, 0 when the variable is not set.
DWORD GetEnvironmentVariableA(const char* name, char* buffer, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariableA(const char* name, const char* value);

}  // namespace win
