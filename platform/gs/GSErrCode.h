// GSRoot's error code: 0 is success, anything else names what failed.
#pragma once

#include <cstdint>

using GSErrCode = int32_t;

constexpr GSErrCode NoError = 0;
