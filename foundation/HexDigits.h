// Hex digits.
#pragma once

#include <cstdint>

namespace tutil {

bool IsHexDigit(char c);
uint8_t HexPairToByte(char high, char low);  // non-hex digits count as 0

}  // namespace tutil
