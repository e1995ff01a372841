// The page opener that the UI context calls for a page, dialog or palette by name.
#include <array>
#include <string_view>

#include "Src/MenuCommands.h"

namespace plugin {

namespace {

// The names in the order they are compared, exactly and case-sensitively.
constexpr std::array<std::string_view, 8> kPageNames = {"browser", "preferences",   "properties", "itemList",
                                                        "about",   "Tessaline_Pet", "uiEdit",     "Tessaline"};

}  // namespace

bool IsPageName(const std::string& name)
{
    for (std::string_view known : kPageNames)
        if (name == known) return true;
    return false;
}

int16_t OpenPageByName(const std::string& name, void* argument)
{
    (void)argument;
    if (!IsPageName(name)) return 0;  // not one of the add-on's pages: ignored
    // The page classes come with the editor pages; until then a known page is not
    // available and nothing opens.
    return 0;
}

}  // namespace plugin
