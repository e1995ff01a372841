// The item tree's context menu: entries chosen by the kind of the first selected item,
// shown at the click, and the chosen one run on the active scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archiCad::ui {
class MenuSet;
}
namespace t3d {
class Item;
}

// One possible entry; its command name is given when it is added to a menu, so an
// entry that was not added never matches a choice.
struct ContextMenuEntry {
    std::string text;
    int16_t icon = -1;
    std::string command;

    void AddTo(archiCad::ui::MenuSet& menu, bool checked, bool enabled);
    bool Matches(const std::string& chosen) const { return !command.empty() && command == chosen; }
};

namespace SceneTree {

// x, y: the click in native screen units. `rename` is set when "Rename item" was chosen;
// the caller then starts the in-place edit. An empty selection shows no menu.
void ContextMenu(int16_t x, int16_t y, const std::vector<t3d::Item*>& selected, bool& rename);

}  // namespace SceneTree
