// tutil::Guid text and creation.
#include "foundation/Guid.h"

#include "foundation/HexDigits.h"
#include "platform/win/WinGuid.h"

namespace tutil {

namespace {

// Turns 16-byte identifiers into hex text and back, and makes new ones. Bytes are kept in text
// order throughout, so parsing and formatting both run straight through the array. Malformed text
// and a failed system call both end in the all-zero GUID, so callers detect failure with IsNull.
uint8_t HexValue(char c) { return HexPairToByte('0', c); }

}  // namespace

bool Guid::IsNull() const
{
    for (uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

Guid GuidFromString(const std::string& text)
{
    Guid guid;
    size_t completed = 0;
    bool haveHigh = false;
    uint8_t high = 0;
    for (char c : text) {
        if (c == '-') continue;
        // The count test also protects the array: a 33rd digit is refused before anything could be
        // written to bytes[16].
        if (!IsHexDigit(c) || completed >= 16) return Guid{};
        if (!haveHigh) {
            high = HexValue(c);
            haveHigh = true;
        } else {
            guid.bytes[completed++] = static_cast<uint8_t>(high * 16 + HexValue(c));
            haveHigh = false;
        }
    }
    // Catches text that is too short: 31 digits leave completed at 15 with a high digit still
    // waiting for its partner.
    if (completed != 16 || haveHigh) return Guid{};
    return guid;
}

std::string GuidToString(const Guid& guid)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[guid.bytes[i] >> 4];
        text += digits[guid.bytes[i] & 0x0F];
    }
    return text;
}

Guid NewGuid()
{
    win::GUID made{};
    // No system randomness at all: a null GUID is the honest answer ("no GUID").
    if (win::FAILED(win::CoCreateGuid(&made))) return Guid{};
    // The first three fields are numbers; text order is their most significant byte first.
    Guid guid;
    // The shifts are 24, 16, 8 and 0, so a Data1 of 0x12345678 is stored as 12 34 56 78 whatever
    // the machine's byte order.
    for (int i = 0; i < 4; ++i) guid.bytes[i] = static_cast<uint8_t>(made.Data1 >> (24 - 8 * i));
    guid.bytes[4] = static_cast<uint8_t>(made.Data2 >> 8);
    guid.bytes[5] = static_cast<uint8_t>(made.Data2);
    guid.bytes[6] = static_cast<uint8_t>(made.Data3 >> 8);
    guid.bytes[7] = static_cast<uint8_t>(made.Data3);
    for (int i = 0; i < 8; ++i) guid.bytes[8 + i] = made.Data4[i];
    return guid;
}

}  // namespace tutil
