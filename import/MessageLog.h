// MessageLog: messages {level, code, text} with a counter per level. Each import has
// its own, unlocked log; the one global log takes its own lock on every access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tutil {
class Mutex;
}

// Levels of messages; each has its counter.
enum LogLevel : int32_t {
    logInformation = 0,
    logWarning = 1,
    logError = 2,
    logLevelCount = 3,
};

// Codes of error and warning messages, read by the open-file command. Loader plug-ins
// pass them too, so the values are fixed.
enum LogCode : int32_t {
    logTextOnly = 0,
    logNewerFormat = 1,
    logNotOpened = 2,
    logLibraryMissing = 3,
    logLibraryNotLoadable = 4,
    logWrongFormat = 5,
};

struct LogMessage {
    int32_t level = logInformation;  // a LogLevel
    int32_t code = logTextOnly;      // a LogCode
    std::string text;
};

class MessageLog {
public:
    int32_t counts[logLevelCount] = {0, 0, 0};  // by level
    std::vector<LogMessage> messages;

    // A level outside the LogLevels is kept with its message but counted nowhere.
    void Add(int32_t level, const std::string& text, int32_t code);

    // Appends an information line to the global log under its lock.
    static void LogGlobal(const std::string& text);
    // The same at the level (a LogLevel).
    static void LogGlobal(int32_t level, const std::string& text);
    // Readers of the global log hold GlobalMutex while they read.
    static MessageLog& Global();
    static tutil::Mutex& GlobalMutex();
};
