// The host process window through its 'IPWD', 'SPRP', 'CANC' and 'CPWD' requests.
#include "Src/ProgressWindow.h"

#include <ctime>

#include "import/FileImport.h"
#include "platform/host/AddOnInterface.h"

// A command brackets its work with Open and Close and calls NextPhase in between. Open settles
// once, from the shared importProgressOpen flag, whether this object owns the host's window, and
// keepOpen carries that answer to NextPhase and Close.
void ProgressWindow::Open(const std::string& title, int32_t phases, const std::string& firstPhase)
{
    keepOpen = importProgressOpen;
    if (!keepOpen) {
        importProgressOpen = true;
        ACAPI_Interface(APIIo_InitProcessWindowID, const_cast<std::string*>(&title), &phases);
        // keepOpen is false on this path, so NextPhase passes its own guard.
        NextPhase(firstPhase);
    }
    startTicks = static_cast<int32_t>(clock());
}

void ProgressWindow::NextPhase(const std::string& subtitle)
{
    if (keepOpen) return;
    int32_t maximum = 1;
    ACAPI_Interface(APIIo_SetNextProcessPhaseID, const_cast<std::string*>(&subtitle), &maximum);
    phaseMax = 1.0f;
    phaseValue[0] = phaseValue[1] = 0;
}

bool ProgressWindow::Cancelled()
{
    bool cancelled = false;
    ACAPI_Interface(APIIo_IsProcessCanceledID, &cancelled, nullptr);
    return cancelled;
}

void ProgressWindow::Close()
{
    // Taken before the ownership test, so a borrowed window is timed too.
    endTicks = static_cast<int32_t>(clock());
    if (keepOpen) return;
    importProgressOpen = false;
    ACAPI_Interface(APIIo_CloseProcessWindowID, nullptr, nullptr);
}
