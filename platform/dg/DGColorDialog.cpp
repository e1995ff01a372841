// The colour picker, answered by the scripted user.
#include "platform/dg/DGColorDialog.h"

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGManager.h"

// Logs the incoming colour, shows the chooser and writes the answer's three channels back only
// when the user gave one; a null channel pointer returns 0 before the call is logged.
int16_t DGGetColor(const GS::UniString& title, uint16_t* red, uint16_t* green, uint16_t* blue)
{
    if (!red || !green || !blue) return 0;
    dg::detail::Log("GetColor", 0, 0,
                    std::to_string(*red) + " " + std::to_string(*green) + " " + std::to_string(*blue));
    const std::optional<dg::UserAction> answer =
        dg::detail::RunChooser(title.ToUtf8(), dg::UserActionKind::chooseColor);
    if (!answer) return 0;
    *red = answer->color[0];
    *green = answer->color[1];
    *blue = answer->color[2];
    return 1;
}
