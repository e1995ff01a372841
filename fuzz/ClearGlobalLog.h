// Empties the add-on's global message log, whose lines would otherwise pile up over
// millions of runs of a target.
#pragma once

#include "foundation/Mutex.h"
#include "import/MessageLog.h"

namespace tslfuzz {

inline void ClearGlobalLog()
{
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global() = MessageLog();
    MessageLog::GlobalMutex().Unlock();
}

}  // namespace tslfuzz
