// The values of GDL variables and parameters: a number or a text. Names are compared
// without regard to case, as GDL reads them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gdl {

using Value = std::variant<double, std::string>;

struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Variables and parameters by name: the part's parameters and globals the caller hands
// in, the script's own variables after a run.
using Values = std::map<std::string, Value, NoCaseLess>;

// A number with up to 15 significant digits, a text as it is.
std::string ValueText(const Value& value);

// The name in capitals (ASCII), as statement and function names are looked up.
std::string Upper(std::string_view name);

}  // namespace gdl
