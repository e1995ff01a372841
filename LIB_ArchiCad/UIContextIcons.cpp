// The UI context's table of named icons.
#include "LIB_ArchiCad/UIContext.h"

namespace archiCad::ui {

void UIContext::ClearIcons() { icons.clear(); }

void UIContext::AddIcon(const std::string& name, int16_t first, int16_t second, int16_t third)
{
    // A zero second or third id falls back to the first, so 5, 0, 7 is stored as 5, 5, 7.
    icons.push_back({name, {first, second ? second : first, third ? third : first}});
}

int16_t UIContext::IconId(const std::string& name, int32_t index) const
{
    if (index < 0 || index > 2) return 0;
    // The first match wins: a name added twice keeps answering with its earlier ids, though
    // IconNames lists it twice.
    for (const NamedIcon& icon : icons)
        if (icon.name == name) return icon.ids[index];
    return 0;
}

std::vector<std::string> UIContext::IconNames() const
{
    std::vector<std::string> names;
    for (const NamedIcon& icon : icons) names.push_back(icon.name);
    return names;
}

}  // namespace archiCad::ui
