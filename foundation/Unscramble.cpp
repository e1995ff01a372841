// The program's own scrambler. Three bands that together cover printable
// ASCII except the blank; each byte inside a band is mirrored within it, so the routine
// is its own inverse. Bytes outside the bands (controls, blank, 127 and up) stay.
#include "foundation/Unscramble.h"

namespace tutil {

namespace {

struct Band {
    unsigned char first, last;
};
constexpr Band kBands[] = {{0x21, 0x3F}, {0x40, 0x5F}, {0x60, 0x7E}};

}  // namespace

std::string Unscramble(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        const unsigned char b = static_cast<unsigned char>(c);
        for (const Band& band : kBands) {
            if (b >= band.first && b <= band.last) {
                c = static_cast<char>(band.first + band.last - b);
                break;
            }
        }
    }
    return out;
}

}  // namespace tutil
