// Shell calls through the platform layer.
#include "foundation/Shell.h"

#include "platform/win/WinShell.h"
#include "platform/win/WinThreads.h"

namespace tutil {

void ShellOpen(const std::string& pathOrLink)
{
    // No parameters and no working folder: the text is only ever the document to open.
    win::ShellExecuteA(nullptr, nullptr, pathOrLink.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
}

int ProcessId() { return win::_getpid(); }

}  // namespace tutil
