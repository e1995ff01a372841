// The edit menu over the edited dialog and the editor's control tree.
#include "LIB_ArchiCad/editor/DialogEditor.h"

namespace archiCad::ui {

void DialogEditor::ShowEditMenu(UIDialog& dialog, int16_t x, int16_t y)
{
    (void)dialog;
    (void)x;
    (void)y;
}

}  // namespace archiCad::ui
