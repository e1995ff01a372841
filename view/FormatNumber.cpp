// Overlay values as text.
#include "view/FormatNumber.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "foundation/Assert.h"
#include "foundation/NumberText.h"

namespace tegl {

namespace {

// More decimals than a float holds digits only pad zeros.
constexpr uint32_t kMaxDecimals = 30;

}  // namespace

std::string FormatNumber(float value, uint32_t decimals, char separator, bool pad, bool strip)
{
    TSL_ASSERT(decimals <= kMaxDecimals, "a float has no more decimals to show");
    const int n = int(std::min(decimals, kMaxDecimals));
    const float half = 5.0f / std::pow(10.0f, float(n + 1));
    const float rounded = value < 0 ? value - half : value + half;
    std::string text = tutil::FloatToText(rounded);
    if (text.find_first_of("eE") != std::string::npos && std::isfinite(rounded)) {
        // The 6-digit text is in exponent form: cut the fixed form instead, with spare
        // digits so that the cut still truncates.
        std::ostringstream os;
        os.imbue(std::locale::classic());
        os << std::fixed << std::setprecision(n + 3) << rounded;
        text = os.str();
    }
    return tutil::FormatDecimals(text, n, separator, pad, strip);
}

}  // namespace tegl
