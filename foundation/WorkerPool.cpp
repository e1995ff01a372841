// Workers take the next task index from one shared counter, so uneven tasks even out;
// the threads are the platform's, waited for before the call returns.
#include "foundation/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "platform/win/WinThreads.h"

namespace tutil {

namespace {

constexpr size_t kMostWorkers = 8;

std::atomic<size_t> g_limit{0};

struct SharedTasks {
    SharedTasks(const std::function<void(size_t)>& work, size_t total) : task(&work), count(total) {}

    const std::function<void(size_t)>* task;
    size_t count;
    // Runs past `count`: a thread learns that the tasks are used up by drawing an index that is
    // too high.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr thrown;  // set once, by the task that set `failed`
};

void TakeTasks(SharedTasks& shared)
{
    // The increment is atomic, so no two threads draw the same index; one drawn after a failure is
    // dropped unrun.
    for (size_t i = shared.next++; i < shared.count && !shared.failed.load(); i = shared.next++) {
        try {
            (*shared.task)(i);
        } catch (...) {
            // Only the first exchange returns false, so `thrown` has one writer and later
            // exceptions are discarded.
            if (!shared.failed.exchange(true)) shared.thrown = std::current_exception();
        }
    }
}

unsigned WorkerEntry(void* argument)
{
    TakeTasks(*static_cast<SharedTasks*>(argument));
    return 0;
}

}  // namespace

size_t WorkerCount(size_t tasks)
{
    const size_t limit = g_limit.load();
    // With no limit, 16 processors and 20 tasks give 8, 3 tasks give 3; a set limit may exceed 8.
    const size_t most =
        limit != 0 ? limit : std::min<size_t>(win::GetActiveProcessorCount(win::ALL_PROCESSOR_GROUPS), kMostWorkers);
    return std::max<size_t>(1, std::min(most, tasks));
}

void SetWorkerLimit(size_t limit) { g_limit.store(limit); }

void RunOnWorkers(size_t count, size_t workers, const std::function<void(size_t)>& task)
{
    SharedTasks shared(task, count);
    std::vector<uintptr_t> threads;
    // The caller is a worker too: 4 workers and 3 tasks start 2 threads. The test keeps 0 - 1 from
    // wrapping.
    const size_t extra = std::min(workers, count) > 1 ? std::min(workers, count) - 1 : 0;
    // Reserved up front so that push_back cannot throw while a started thread still uses `shared`.
    threads.reserve(extra);
    for (size_t t = 0; t < extra; ++t) {
        const uintptr_t handle = win::_beginthreadex(nullptr, 0, WorkerEntry, &shared, 0, nullptr);
        if (handle == 0) break;
        threads.push_back(handle);
    }
    TakeTasks(shared);
    // `shared` lives on this stack, so every thread must end before the return or rethrow.
    for (const uintptr_t handle : threads) {
        win::WaitForSingleObject(reinterpret_cast<win::HANDLE>(handle), win::INFINITE);
        win::CloseHandle(reinterpret_cast<win::HANDLE>(handle));
    }
    if (shared.thrown) std::rethrow_exception(shared.thrown);
}

}  // namespace tutil
