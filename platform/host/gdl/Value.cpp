// GDL values and names.
#include "platform/host/gdl/Value.h"

#include <algorithm>
#include <cstdio>

namespace gdl {

namespace {

// Folds ASCII letters to capitals one character at a time, for the order of the Values map and for
// name lookup, and turns values into text.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return UpperChar(x) < UpperChar(y); });
}

std::string ValueText(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    char buffer[32];
    // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 comes out as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.15g", std::get<double>(value));
    return buffer;
}

std::string Upper(std::string_view name)
{
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), UpperChar);
    return out;
}

}  // namespace gdl
