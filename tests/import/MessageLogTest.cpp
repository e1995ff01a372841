// The message logs: levels, counters and the global log's order.
#include <gtest/gtest.h>

#include "foundation/Mutex.h"
#include "import/MessageLog.h"

namespace {

// Checks that a log keeps its messages in the order they were added and counts them by level,
// first on a log of the test's own and then on the global one. The global log is shared by the
// whole process, so its test compares against the size and counter taken beforehand and holds the
// mutex while it reads.
TEST(MessageLog, AddCountsByLevelAndKeepsMessagesInOrder)
{
    MessageLog log;
    log.Add(1, "newer format", logNewerFormat);
    EXPECT_EQ(log.counts[0], 0);
    EXPECT_EQ(log.counts[1], 1);
    EXPECT_EQ(log.counts[2], 0);
    log.Add(2, "not opened", logNotOpened);
    log.Add(0, "info", 0);
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[0].level, 1);
    EXPECT_EQ(log.messages[0].code, 1);
    EXPECT_EQ(log.messages[0].text, "newer format");
    EXPECT_EQ(log.messages[1].code, 2);
    EXPECT_EQ(log.counts[0], 1);
    EXPECT_EQ(log.counts[2], 1);
    // A level outside 0 to 2 is kept but counted nowhere.
    log.Add(7, "odd", 0);
    EXPECT_EQ(log.messages.size(), 4u);
    // Four messages but a sum of three: level 7 has no counter, so the counters cannot stand in
    // for the number of messages.
    EXPECT_EQ(log.counts[0] + log.counts[1] + log.counts[2], 3);
}

TEST(MessageLog, GlobalLogAppendsInformationLinesInCallOrder)
{
    MessageLog::GlobalMutex().Lock();
    const size_t before = MessageLog::Global().messages.size();
    const int32_t infos = MessageLog::Global().counts[0];
    MessageLog::GlobalMutex().Unlock();

    MessageLog::LogGlobal("Import time: 1");
    MessageLog::LogGlobal("Import time: 2");

    MessageLog::GlobalMutex().Lock();
    // This is a reference to the shared log, not a copy, so the mutex stays locked until the last
    // check has read it.
    const MessageLog& global = MessageLog::Global();
    ASSERT_EQ(global.messages.size(), before + 2);
    EXPECT_EQ(global.messages[before].text, "Import time: 1");
    EXPECT_EQ(global.messages[before + 1].text, "Import time: 2");
    EXPECT_EQ(global.messages[before + 1].level, 0);
    EXPECT_EQ(global.messages[before + 1].code, 0);
    EXPECT_EQ(global.counts[0], infos + 2);
    MessageLog::GlobalMutex().Unlock();
}

}  // namespace
