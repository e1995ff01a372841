// MessageLog: messages {level, code, text} with a counter per level. Each import has
// its own, unlocked log; the one global log takes its own lock on every access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tutil {
class Mutex;
}

struct LogMessage {
    int32_t level = 0;  // 0 information, 1 warning, 2 error
    int32_t code = 0;   // see the codes below
    std::string text;
};

// Codes of error and warning messages, read by the open-file command.
enum LogCode : int32_t {
    logTextOnly = 0,
    logNewerFormat = 1,
    logNotOpened = 2,
    logLibraryMissing = 3,
    logLibraryNotLoadable = 4,
    logWrongFormat = 5,
};

class MessageLog {
public:
    int32_t counts[3] = {0, 0, 0};  // by level
    std::vector<LogMessage> messages;

    // A level outside 0 to 2 is kept with its message but counted nowhere.
    void Add(int32_t level, const std::string& text, int32_t code);

    // Appends an information line to the global log under its lock.
    static void LogGlobal(const std::string& text);
    // Readers of the global log hold GlobalMutex while they read.
    static MessageLog& Global();
    static tutil::Mutex& GlobalMutex();
};
