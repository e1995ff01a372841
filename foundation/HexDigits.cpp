// Hex digits.
#include "foundation/HexDigits.h"

namespace tutil {

namespace {

// Recognises hex digits and joins two of them into a byte. A non-digit silently counts as 0, so
// callers that must reject bad text have to ask IsHexDigit first.
uint8_t DigitValue(char c)
{
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return 0;
}

}  // namespace

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

uint8_t HexPairToByte(char high, char low) { return static_cast<uint8_t>(DigitValue(high) * 16 + DigitValue(low)); }

}  // namespace tutil
