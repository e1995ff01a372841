// The message logs.
#include "import/MessageLog.h"

#include "foundation/Mutex.h"

// Collects messages with a count per level, either in a log of the caller's own or in one shared
// by the whole process.
void MessageLog::Add(int32_t level, const std::string& text, int32_t code)
{
    if (level >= 0 && level < logLevelCount) ++counts[level];
    messages.push_back({level, code, text});
}

MessageLog& MessageLog::Global()
{
    static MessageLog log;
    return log;
}

tutil::Mutex& MessageLog::GlobalMutex()
{
    static tutil::Mutex mutex;
    return mutex;
}

void MessageLog::LogGlobal(const std::string& text) { LogGlobal(logInformation, text); }

void MessageLog::LogGlobal(int32_t level, const std::string& text)
{
    tutil::Mutex& mutex = GlobalMutex();
    mutex.Lock();
    // Add changes both the counter and the list, so the lock spans the whole call.
    Global().Add(level, text, logTextOnly);
    mutex.Unlock();
}
