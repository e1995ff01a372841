// The create command's modal page, as the command shows it for the active scene.
#include "Src/PageOptions.h"

namespace ui {

int16_t AskCreateLibraryObjectPage(bool& overwrite)
{
    overwrite = false;
    return 0;
}

}  // namespace ui
