// Naming templates.
#include "libpart/NamingRule.h"

#include "foundation/StringSplit.h"

namespace NamingRule {

// Cuts the template at each "%" and takes pieces at even positions as literal text, those at odd
// positions as placeholders: "Lib %LibObjectName%" for an item "Chair" gives "Lib Chair".
std::string ExpandName(const std::string* itemName, const std::string& templateText, const std::string& materialName)
{
    if (!itemName) return {};
    const std::vector<std::string> parts = tutil::Split(templateText, "%", true);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0)
            out += parts[i];
        else if (parts[i] == "LibObjectName")
            out += *itemName;
        else if (parts[i] == "MaterialName")
            out += materialName;
    }
    return out;
}

}  // namespace NamingRule
