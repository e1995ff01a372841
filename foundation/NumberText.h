// Number texts: numbers to text in the classic locale whatever the process
// locale, the add-on's lenient number reader, and fixed-decimal formatting.
#pragma once

#include <cstdint>
#include <string>

namespace tutil {

std::string IntToText(int32_t value);
std::string UIntToText(uint32_t value);
std::string SizeToText(uint64_t value);
std::string FloatToText(float value);    // general notation, 6 significant digits
std::string DoubleToText(double value);  // general notation, 15 significant digits

// Lenient readers: "." or "," as decimal point, stray characters passed over, "" gives 0.
float ToFloat(const std::string& text);
double ToDouble(const std::string& text);

// `value` rounded half away from zero to `decimals`, with `separator` as decimal point.
std::string FormatNumber(double value, int decimals, char separator, bool pad, bool trim);
// Cuts or pads the fraction (after the first ".") of a number text.
std::string FormatDecimals(const std::string& text, int decimals, char separator, bool pad, bool trim);

}  // namespace tutil
