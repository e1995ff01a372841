// t3d::RunBuildTasks: every task runs once, helpers take a share, an exception comes back
// to the caller, and a helper that has not started yet is not waited for.
#include "t3d/MeshBuildTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/win/WinThreads.h"

namespace t3d {
namespace {

TEST(MeshBuildTasks, EveryTaskRunsOnceWhateverTheHelpers)
{
    for (const size_t helpers : {0, 1, 3, 20}) {
        std::vector<std::atomic<int>> runs(100);
        RunBuildTasks(runs.size(), helpers, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << i << " with " << helpers;
    }
    RunBuildTasks(0, 4, [](size_t) { FAIL() << "no task to run"; });
}

TEST(MeshBuildTasks, HelpersTakeAShare)
{
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> waiting{0};
    RunBuildTasks(3, 2, [&](size_t) {
        {
            const std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        }
        // Each task waits until all three have begun: on fewer threads this never ends.
        waiting.fetch_add(1);
        while (waiting.load() < 3) std::this_thread::yield();
    });
    EXPECT_EQ(threads.size(), 3u);
}

TEST(MeshBuildTasks, HelpersNotStartedYetAreNotWaitedFor)
{
    win::HoldNewThreads(true);
    std::set<std::thread::id> threads;  // only the calling thread can run while helpers are held
    RunBuildTasks(16, 3, [&](size_t) { threads.insert(std::this_thread::get_id()); });
    win::HoldNewThreads(false);  // the helpers start, find every task taken and end
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(MeshBuildTasks, FirstExceptionReachesTheCallerAndStopsFurtherTasks)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(RunBuildTasks(1000, 0,
                               [&](size_t i) {
                                   ran.fetch_add(1);
                                   if (i == 2) throw std::runtime_error("task 2");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 3);
}

}  // namespace
}  // namespace t3d
