// The create command's modal page, as the command shows it for the active scene.
#include <memory>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/PageCreateLibraryObject.h"
#include "Src/PageOptions.h"

namespace ui {

int16_t AskCreateLibraryObjectPage(bool& overwrite)
{
    overwrite = false;
    // The check tells the user itself when no project is open.
    if (!PageCreateLibraryObject::CheckProjectOpen()) return 0;
    return archiCad::ui::UIDialog::OpenModal(
        std::make_unique<PageCreateLibraryObject>("createLibraryObject", "Tessaline - Create Library Object",
                                                  PageCreateLibraryObject::modeLibraryObject, &overwrite),
        0, 0, "Create", "Cancel", "", "", 3);
}

}  // namespace ui
