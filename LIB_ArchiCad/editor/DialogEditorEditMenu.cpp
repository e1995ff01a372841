// The edit menu over the edited dialog and the editor's control tree: the clipboard
// commands, adding and changing controls, grouping, arranging, removing and leaving the
// editor. Entries that do not apply are left out.
#include <utility>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/EditorControlClasses.h"

namespace archiCad::ui {

namespace {

// Builds a submenu whose command names are the prefix plus the class name, which RunEditCommand
// splits again. An entry with empty text becomes a separator.
void AddClassList(MenuSet& menu, const char* title, const std::vector<ControlClassEntry>& entries,
                  const std::string& prefix)
{
    menu.AddPopup(title);
    for (const ControlClassEntry& entry : entries) {
        if (*entry.text == '\0')
            menu.AddSeparator();
        else
            menu.AddCommand(prefix + entry.className, entry.text, false, true, -1);
    }
    menu.EndPopup();
}

// The rest of the name after the prefix; empty when it does not start with it.
std::string After(const std::string& name, const std::string& prefix)
{
    // The name must be longer than the prefix, so a bare "add_" counts as no match, just like a
    // name with another beginning.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size())
                                                                                      : std::string();
}

}  // namespace

// Serves two places: the edited dialog, and the editor itself for its control tree. A call for any
// other dialog is ignored.
void DialogEditor::ShowEditMenu(UIDialog& dialog, int16_t x, int16_t y)
{
    DialogEditor* editor = Active();
    if (!editor) return;
    const bool fromDialog = &dialog == editor->editedDialog;
    if (!fromDialog && &dialog != editor) return;
    // From the editor's own dialog the commands are taken to concern the selection. Over the
    // edited dialog this depends on whether the point hits a selected unlocked control.
    bool onSelection = true;
    if (fromDialog) {
        // The conversion works on copies, because the menu and a control added from it still need
        // the original x and y.
        int16_t cx = x, cy = y;
        dialog.ScreenToClient(cx, cy);
        onSelection = editor->ControlAt(cx, cy).onSelection;
    }
    MenuSet menu;
    if (onSelection) {
        menu.AddCommand("cut", "Cut", false, true, -1);
        menu.AddCommand("copy", "Copy", false, true, -1);
    }
    if (!EditClipboard().empty()) menu.AddCommand("paste", "Paste", false, true, -1);
    if (onSelection) {
        menu.AddCommand("duplicate", "Duplicate", false, true, -1);
        menu.AddSeparator();
    }
    menu.AddSeparator();
    // Only the title depends on the selection; the commands are the same, and AddControl is told
    // where the menu came from.
    AddClassList(menu, onSelection ? "Add Child Control" : "Add Control", AddableControlClasses(), "add_");
    if (onSelection) {
        AddClassList(menu, "Change Control to", ChangeableControlClasses(), "changeTo_");
        menu.AddSeparator();
        menu.AddPopup("Group");
        menu.AddCommand("groupSelectedNoFrame", "Add to Group - NO FRAME", false, true, -1);
        menu.AddCommand("groupSelected", "Add to Group", false, true, -1);
        menu.AddCommand("rollGroupSelected", "Add to RollGroup", false, true, -1);
        menu.EndPopup();
        menu.AddPopup("Arrange");
        // The part after "move_" is handed to ArrangeSelection as the direction, so "move_top"
        // arrives there as "top".
        for (const auto& [text, name] : {std::pair{"Up", "move_up"}, std::pair{"Down", "move_down"},
                                         std::pair{"Top", "move_top"}, std::pair{"Bottom", "move_bottom"}})
            menu.AddCommand(name, text, false, true, -1);
        menu.EndPopup();
        menu.AddSeparator();
        menu.AddCommand("remove", "Remove", false, true, -1);
    }
    menu.AddSeparator();
    menu.AddSeparator();
    menu.AddCommand("exitEditMode", "EXIT Edit Mode", false, true, -1);
    const std::string chosen = menu.PopupAt(x, y, false);
    editor->RunEditCommand(chosen, fromDialog, x, y);
}

// Fixed names are compared whole first, then the three prefixes are tried. A name that fits none
// of them, such as an empty one, changes nothing.
void DialogEditor::RunEditCommand(const std::string& chosen, bool fromDialog, int16_t x, int16_t y)
{
    if (chosen == "exitEditMode") {
        Close();
    } else if (chosen == "cut") {
        // Cutting goes through RemoveSelection, which posts the page rebuild itself; that is why
        // no call follows here, unlike paste and duplicate.
        CutSelection();
    } else if (chosen == "copy") {
        CopySelection();
    } else if (chosen == "paste") {
        // Over the dialog the paste goes into the container being edited, from the tree into the
        // first selected control. Either way it is appended, and with no target nothing is pasted.
        UIControl* target = fromDialog ? container : (selection.empty() ? nullptr : selection.front());
        if (target) PasteInto(target, -1);
        PostPageChange(true);
    } else if (chosen == "duplicate") {
        DuplicateSelection();
        // DuplicateSelection only changes the control tree, so the page has to be told here.
        PostPageChange(true);
    } else if (chosen == "remove") {
        // From the menu the user is asked first and may keep the children.
        RemoveSelection(true);
    } else if (chosen == "groupSelectedNoFrame") {
        GroupSelection(Grouping::noFrame);
    } else if (chosen == "groupSelected") {
        GroupSelection(Grouping::framed);
    } else if (chosen == "rollGroupSelected") {
        GroupSelection(Grouping::rollGroup);
    } else if (const std::string direction = After(chosen, "move_"); !direction.empty()) {
        ArrangeSelection(direction);
    } else if (const std::string added = After(chosen, "add_"); !added.empty()) {
        // The coordinates are passed on just as the menu received them, not converted to the
        // dialog's client area.
        AddControl(added, fromDialog, x, y);
    } else if (const std::string changed = After(chosen, "changeTo_"); !changed.empty()) {
        ChangeSelectionTo(changed);
    }
}

}  // namespace archiCad::ui
