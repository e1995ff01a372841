// t3d::FormatAddress: a 64-bit value as plain decimal or lower-case hexadecimal text,
// for the item dumps (addresses) and the bridge file.
#pragma once

#include <cstdint>
#include <string>

namespace t3d {

// No prefix, no leading zeros, no sign.
std::string FormatAddress(std::uint64_t value, bool hex);

}  // namespace t3d
