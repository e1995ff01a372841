// archiCad::ui::DialogEditor's hooks as the dialogs call them, in their least form until
// the layout editor exists: no editor is ever open, so every hook does nothing.
#pragma once

#include <cstdint>

namespace archiCad::ui {

class UIDialog;
class UIPage;

struct DialogEditor {
    static bool IsActive() { return false; }
    static bool IsEditorDialog(const UIDialog* dialog)
    {
        (void)dialog;
        return false;
    }
    // The editor edits the page's dialog and shows this page in its selected view.
    static bool EditsActivePage(const UIPage* page)
    {
        (void)page;
        return false;
    }
    static void IdleHook(UIDialog& dialog) { (void)dialog; }
    static void ShowEditMenu(UIDialog& dialog, int16_t x, int16_t y)
    {
        (void)dialog;
        (void)x;
        (void)y;
    }
    static void OnEditedDialogClosed(UIDialog& dialog) { (void)dialog; }
    static void SuspendOverlay(bool hide, int16_t hostDialogId)
    {
        (void)hide;
        (void)hostDialogId;
    }
};

}  // namespace archiCad::ui
