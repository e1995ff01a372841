// The control classes the layout editor offers by name: in the edit menu's "Add" list (all of
// them), its "Change Control to" list (no OpenGL view, "RollGroup" before "Roll") and the
// "Select" menu (no pop-up button). An entry with an empty text stands for a separator.
#pragma once

#include <vector>

namespace archiCad::ui {

struct ControlClassEntry {
    const char* text;
    const char* className;
};

std::vector<ControlClassEntry> AddableControlClasses();
std::vector<ControlClassEntry> ChangeableControlClasses();
std::vector<ControlClassEntry> SelectableControlClasses();

}  // namespace archiCad::ui
