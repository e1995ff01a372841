// The layout editor's lists of control classes, all taken from the one list of what can be added.
#include "LIB_ArchiCad/editor/EditorControlClasses.h"

#include <algorithm>
#include <string_view>

namespace archiCad::ui {

namespace {

// Supplies the control classes that the editor's menus offer, each a shown text paired with a
// class name. The lists are copies made from this table, so its order becomes the menu order and a
// new class added here appears in all of them. Two of the lists leave out one class, and one of
// those also swaps two entries.
const ControlClassEntry kAddable[] = {
    {"Label", "UILabel"},
    {"Button", "UIButton"},
    {"Picture", "UIPicture"},
    {"Check", "UICheck"},
    {"CheckButton", "UICheckButton"},
    {"Radio", "UIRadio"},
    {"RadioButton", "UIRadioButton"},
    {"Edit", "UIEdit"},
    {"Spin", "UISpin"},
    {"Color", "UIColor"},
    {"Slider", "UISlider"},
    {"Material", "UIMaterial"},
    {"Pen", "UIPen"},
    {"Fill", "UIFill"},
    {"PopUp", "UIPopUp"},
    {"PopUp (standard)", "UIPopUp_Standard"},
    {"PopUpButton", "UIPopUpButton"},
    {"Group", "UIGroup"},
    {"Roll", "UIRoll"},
    {"RollGroup", "UIRollGroup"},
    {"Separator", "UISeparator"},
    {"OpenGL", "UIOpenGL"},
    {"", ""},
    {"List View", "UIListView"},
    {"Tree View", "UITreeView"},
    {"List Box", "UIListBox"},
};

// Comparing through string_view matches the characters of the names, not their addresses.
std::vector<ControlClassEntry> Without(std::string_view className)
{
    std::vector<ControlClassEntry> entries;
    for (const ControlClassEntry& entry : kAddable)
        if (className != entry.className) entries.push_back(entry);
    return entries;
}

// Gives the end iterator for a name that is not in the list, so a caller that uses the result
// directly must pass a name it knows is there.
auto Named(std::vector<ControlClassEntry>& entries, std::string_view className)
{
    return std::find_if(entries.begin(), entries.end(),
                        [&](const ControlClassEntry& entry) { return className == entry.className; });
}

}  // namespace

std::vector<ControlClassEntry> AddableControlClasses() { return {std::begin(kAddable), std::end(kAddable)}; }

std::vector<ControlClassEntry> ChangeableControlClasses()
{
    std::vector<ControlClassEntry> entries = Without("UIOpenGL");
    // Both names are in the table and neither was filtered out, so the swap has two real entries.
    // Text and class move together, which puts RollGroup right after Group and Roll after it.
    std::iter_swap(Named(entries, "UIRoll"), Named(entries, "UIRollGroup"));
    return entries;
}

std::vector<ControlClassEntry> SelectableControlClasses() { return Without("UIPopUpButton"); }

}  // namespace archiCad::ui
