// tutil::RunOnWorkers and tutil::WorkerCount: every task runs once, on several threads
// when asked, an exception comes back to the caller, and the count follows its limits.
#include "foundation/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, EveryTaskRunsOnceWhateverTheThreads)
{
    // The counts run from a single worker to more than the eight that WorkerCount allows by
    // default.
    for (const size_t workers : {1, 3, 8, 20}) {
        std::vector<std::atomic<int>> runs(100);
        tutil::RunOnWorkers(runs.size(), workers, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << i << " with " << workers;
    }
    tutil::RunOnWorkers(0, 4, [](size_t) { FAIL() << "no task to run"; });
}

TEST(WorkerPool, TasksShareSeveralThreads)
{
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> waiting{0};
    tutil::RunOnWorkers(4, 4, [&](size_t) {
        {
            // The inner block frees the lock before the wait. Held any longer, it would keep the
            // other tasks from starting, and the count would never reach four.
            std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        }
        // Each task waits until all four have begun: on fewer threads this never ends.
        waiting.fetch_add(1);
        while (waiting.load() < 4) std::this_thread::yield();
    });
    EXPECT_EQ(threads.size(), 4u);
    // The caller's own thread is one of the four, so it runs tasks itself and does not just wait
    // for the others.
    EXPECT_TRUE(threads.count(std::this_thread::get_id()));
}

TEST(WorkerPool, FirstExceptionReachesTheCallerAndStopsFurtherTasks)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(tutil::RunOnWorkers(1000, 1,
                                     [&](size_t i) {
                                         // One worker takes the tasks in order, so 0, 1 and 2 run,
                                         // the third throws, and the count stops at 3 of 1000.
                                         ran.fetch_add(1);
                                         if (i == 2) throw std::runtime_error("task 2");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 3);
}

TEST(WorkerPool, CountIsTheLowestOfProcessorsEightAndTasks)
{
    EXPECT_EQ(tutil::WorkerCount(0), 1u);
    EXPECT_EQ(tutil::WorkerCount(1), 1u);
    // hardware_concurrency may return 0 when the number is unknown, and at least one worker is
    // expected even then.
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(tutil::WorkerCount(1000), std::min<size_t>(processors, 8));
    tutil::SetWorkerLimit(3);
    EXPECT_EQ(tutil::WorkerCount(1000), 3u);
    EXPECT_EQ(tutil::WorkerCount(2), 2u);
    // The limit outlives the call that sets it, so it must go back to 0, the default, or later
    // tests would still get at most 3 workers.
    tutil::SetWorkerLimit(0);
    EXPECT_EQ(tutil::WorkerCount(1000), std::min<size_t>(processors, 8));
}

}  // namespace
