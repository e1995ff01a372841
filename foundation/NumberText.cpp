// Number texts. Every stream is imbued with the classic locale, so the
// process's or the C++ global locale never changes the decimal point or adds grouping.
#include "foundation/NumberText.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace tutil {

namespace {

template <typename T>
std::string StreamText(T value, int precision)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    if (precision > 0) os << std::setprecision(precision);
    os << value;
    return os.str();
}

// The lenient walk of ToDouble / ToFloat in the arithmetic of T.
template <typename T>
T ParseLenient(const std::string& text)
{
    T integer = 0;
    T fraction = 0;
    int fractionDigits = 0;
    long exponent = 0;
    bool inFraction = false;
    bool inExponent = false;
    bool negative = false;
    bool negativeExponent = false;

    for (char c : text) {
        if (c == '.' || c == ',') {
            inFraction = true;
        } else if (c == 'e' || c == 'E') {
            inExponent = true;
        } else if (c == '-') {
            if (inExponent)
                negativeExponent = true;
            else
                negative = true;
        } else if (c >= '0' && c <= '9') {
            const int d = c - '0';
            if (inExponent) {
                if (exponent < 100000) exponent = exponent * 10 + d;  // far beyond any finite value
            } else if (inFraction) {
                fraction = fraction * T(10) + T(d);
                ++fractionDigits;
            } else {
                integer = integer * T(10) + T(d);
            }
        }
        // Everything else ("+", blanks, letters) is passed over.
    }

    T value = integer;
    if (inFraction) value = integer + fraction / std::pow(T(10), T(fractionDigits));
    if (negative) value = -value;
    if (inExponent) {
        const T scale = std::pow(T(10), T(exponent));
        // Dividing by 10^E is the same number as multiplying by 10^-E, without the
        // rounding of 10^-E ("123e-2" gives exactly the double nearest 1.23).
        value = negativeExponent ? value / scale : value * scale;
    }
    return value;
}

}  // namespace

std::string IntToText(int32_t value) { return StreamText(value, 0); }
std::string UIntToText(uint32_t value) { return StreamText(value, 0); }
std::string SizeToText(uint64_t value) { return StreamText(value, 0); }
std::string FloatToText(float value) { return StreamText(value, 6); }
std::string DoubleToText(double value) { return StreamText(value, 15); }

float ToFloat(const std::string& text) { return ParseLenient<float>(text); }
double ToDouble(const std::string& text) { return ParseLenient<double>(text); }

std::string FormatNumber(double value, int decimals, char separator, bool pad, bool trim)
{
    if (decimals < 0) decimals = 0;
    const double half = 5.0 / std::pow(10.0, decimals + 1);
    const double rounded = value >= 0 ? value + half : value - half;
    std::string text = DoubleToText(rounded);
    if (text.find_first_of("eE") != std::string::npos && std::isfinite(rounded)) {
        // The 15-digit text is in exponent form (|x| >= 1e15 or < 1e-5): take the fixed
        // form instead, with a few spare digits so that the cut below still truncates.
        std::ostringstream os;
        os.imbue(std::locale::classic());
        os << std::fixed << std::setprecision(decimals + 3) << rounded;
        text = os.str();
    }
    return FormatDecimals(text, decimals, separator, pad, trim);
}

std::string FormatDecimals(const std::string& text, int decimals, char separator, bool pad, bool trim)
{
    if (decimals < 0) decimals = 0;
    const size_t n = static_cast<size_t>(decimals);

    // An exponent text: format its mantissa and keep the exponent behind it.
    const size_t e = text.find_first_of("eE");
    if (e != std::string::npos && e > 0)
        return FormatDecimals(text.substr(0, e), decimals, separator, pad, trim) + text.substr(e);

    const size_t point = text.find('.');
    std::string head = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    if (n > 0) head += separator;
    if (fraction.size() > n) fraction.resize(n);

    if (pad) {
        while (fraction.size() < n) fraction += '0';
    } else if (trim && fraction.size() >= 2) {
        while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    } else if (fraction.empty() && n > 0) {
        fraction = "0";
    }
    return head + fraction;
}

}  // namespace tutil
