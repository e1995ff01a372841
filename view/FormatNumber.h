// tegl::FormatNumber: the text of an overlay value with a count of decimals, as the
// panels show their figures every frame.
#pragma once

#include <cstdint>
#include <string>

namespace tegl {

// `value` rounded half away from zero to `decimals` (1 or more), in single precision and
// with at most 6 significant digits, then cut to the decimals with `separator` as the
// point: `pad` fills the decimals up with zeros, else `strip` drops trailing zeros down
// to one, else a value without decimals gets ".0". Values of a million or more, or below
// 0.0001, are written without an exponent.
std::string FormatNumber(float value, uint32_t decimals, char separator, bool pad, bool strip);

}  // namespace tegl
