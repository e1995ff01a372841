// GSRoot's error code: 0 is success, anything else names what failed.
#pragma once

#include <cstdint>

using GSErrCode = int32_t;

constexpr GSErrCode NoError = 0;
// The general failures of the host's libraries that have no codes of their own: a bad
// argument, and anything else that went wrong.
constexpr GSErrCode ErrParam = -50;
constexpr GSErrCode ErrGeneral = -1;
