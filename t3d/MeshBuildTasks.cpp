// The tasks' state lives as long as its last user: a helper may still take its turn at the
// counter after the call has returned, but it then finds no task and touches nothing else.
#include "t3d/MeshBuildTasks.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "platform/win/WinThreads.h"

namespace t3d {

namespace {

struct SharedTasks {
    const std::function<void(size_t)>* task = nullptr;  // read only while a task is unfinished
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr thrown;  // set once, before its task is counted as ended
    std::mutex lock;
    std::condition_variable allEnded;
    size_t ended = 0;  // guarded by lock
};

void TakeTasks(SharedTasks& shared)
{
    size_t taken = 0;
    for (size_t i = shared.next++; i < shared.count; i = shared.next++, ++taken) {
        if (shared.failed.load()) continue;
        try {
            (*shared.task)(i);
        } catch (...) {
            if (!shared.failed.exchange(true)) shared.thrown = std::current_exception();
        }
    }
    if (taken == 0) return;
    const std::lock_guard<std::mutex> guard(shared.lock);
    shared.ended += taken;
    if (shared.ended == shared.count) shared.allEnded.notify_all();
}

unsigned HelperEntry(void* argument)
{
    const std::unique_ptr<std::shared_ptr<SharedTasks>> shared(static_cast<std::shared_ptr<SharedTasks>*>(argument));
    TakeTasks(**shared);
    return 0;
}

}  // namespace

void RunBuildTasks(size_t count, size_t helpers, const std::function<void(size_t)>& task)
{
    auto shared = std::make_shared<SharedTasks>();
    shared->task = &task;
    shared->count = count;
    for (size_t h = 0; h < helpers && h + 1 < count; ++h) {
        auto* handed = new std::shared_ptr<SharedTasks>(shared);
        const uintptr_t handle = win::_beginthreadex(nullptr, 0, HelperEntry, handed, 0, nullptr);
        if (handle == 0) {
            delete handed;
            break;
        }
        win::CloseHandle(reinterpret_cast<win::HANDLE>(handle));  // not waited for
    }
    TakeTasks(*shared);
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->allEnded.wait(guard, [&] { return shared->ended == shared->count; });
    if (shared->thrown) std::rethrow_exception(shared->thrown);
}

}  // namespace t3d
