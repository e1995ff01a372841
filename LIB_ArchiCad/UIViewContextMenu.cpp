// The context menu that a view's handle opens: split or remove the view, switch its handle
// and title, set its title, remove its pages or add a new one, and the owner dialog's own
// page commands in the "Pages" sub-menu.
#include <memory>

#include "LIB_ArchiCad/InputBox.h"
#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"

namespace archiCad::ui {

namespace {

struct Command {
    const char* name;  // null: a separator
    const char* text;
};

constexpr Command kCommands[] = {
    {"VIEWMAIN_viewSplitHorizontal", "View - Split Horizontal"},
    {"VIEWMAIN_viewSplitVertical", "View - Split Vertical"},
    {"VIEWMAIN_viewRemove", "View - Remove"},
    {nullptr, nullptr},
    {"VIEWMAIN_viewToggleEditable", "View - Toggle Editable"},
    {"VIEWMAIN_viewToggleTitle", "View - Toggle Title"},
    {"VIEWMAIN_viewSetTitle", "View - Set Title"},
    {nullptr, nullptr},
    {"VIEWMAIN_pageRemove", "Page - Remove"},
    {"VIEWMAIN_pageNew", "Page - New"},
};

// After a change of the title: the root and the buttons are laid out again.
void LayOutAndRedraw(UIDialog& dialog)
{
    dialog.PlaceButtons();
    dialog.Redraw();
}

}  // namespace

bool UIView::ShowContextMenu(int16_t x, int16_t y, int16_t item)
{
    if (type == splitH || type == splitV) {
        for (auto& child : children_)
            if (child->ShowContextMenu(x, y, item)) return true;
        return false;
    }
    if (item == 0 || item != contextMenuItem) return false;
    MenuSet menu;
    for (const Command& command : kCommands) {
        if (command.name)
            menu.AddCommand(command.name, command.text, false, true, -1);
        else
            menu.AddSeparator();
    }
    menu.AddPopup("Pages");  // left current: the dialog's page commands go into it
    UIDialog& dialog = *owner_;
    dialog.AddPageMenuItems(menu, *this);
    const std::string chosen = menu.PopupAt(static_cast<int16_t>(x + rectangleCurrent[0]),
                                            static_cast<int16_t>(y + rectangleCurrent[1]), true);
    // Splitting and removing may delete this view: only the dialog is touched after them.
    if (chosen == "VIEWMAIN_viewSplitHorizontal") {
        Split(splitH);
        dialog.Rebuild();
    } else if (chosen == "VIEWMAIN_viewSplitVertical") {
        Split(splitV);
        dialog.Rebuild();
    } else if (chosen == "VIEWMAIN_viewRemove") {
        RemoveFromParent();
        dialog.Rebuild();
    } else if (chosen == "VIEWMAIN_viewToggleEditable") {
        isEditable = !isEditable;
        dialog.Rebuild();
    } else if (chosen == "VIEWMAIN_viewToggleTitle") {
        isTitle = !isTitle;
        LayOutAndRedraw(dialog);
    } else if (chosen == "VIEWMAIN_viewSetTitle") {
        std::string text = title;
        if (AskText("Set Title", "", "Set title text of the view", text)) {
            title = text;
            LayOutAndRedraw(dialog);
        }
    } else if (chosen == "VIEWMAIN_pageRemove") {
        RemoveAllPages();
        dialog.Rebuild();
    } else if (chosen == "VIEWMAIN_pageNew") {
        AttachPage(std::make_unique<UIPage>("new", "(New)"));
        dialog.Rebuild();
    } else if (!chosen.empty()) {
        dialog.InsertPageFromMenu(chosen, *this);
    }
    return true;
}

}  // namespace archiCad::ui
