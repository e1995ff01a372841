// Address text of the item dumps.
#include "t3d/FormatAddress.h"

namespace t3d {

std::string FormatAddress(std::uint64_t value, bool hex)
{
    const unsigned base = hex ? 16 : 10;
    char digits[24];
    char* start = digits + sizeof digits;
    do {
        *--start = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    return std::string(start, digits + sizeof digits);
}

}  // namespace t3d
