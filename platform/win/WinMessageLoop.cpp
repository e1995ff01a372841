// Stand-in message queues: one per thread, registered by thread id so that other threads
// can post to it. Paint and timer messages are made when nothing was posted, as Win32 does
// with its low-priority WM_PAINT and WM_TIMER.
#include "platform/win/WinMessageLoop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/WinClock.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

struct ThreadTimer {
    UINT_PTR id;
    int64_t due;
    UINT period;
    TIMERPROC proc;
};

// A posted message; input carries the keys down as it was made.
struct Posted {
    MSG msg;
    bool input = false;
    KeyStates keys;
};

struct ThreadQueue {
    std::mutex lock;  // guards everything below
    std::condition_variable arrived;
    bool blocked = false;  // the thread is blocked in GetMessageW
    std::deque<Posted> posted;
    KeyStates keys;  // as of the last input message taken
    std::vector<ThreadTimer> timers;
    bool quit = false;
    int quitCode = 0;
    DWORD threadId = 0;
    bool owned = false;  // its thread holds it and frees it when the thread ends
};

// The queues by thread. A queue with no owner on its thread (the first thread's, or one whose
// thread never fetched a message but only made a window) goes with the registry.
struct QueueRegistry : std::map<DWORD, ThreadQueue*> {
    ~QueueRegistry()
    {
        for (auto& [threadId, queue] : *this) {
            if (!queue->owned) delete queue;
        }
    }
};

std::mutex registryLock;  // guards registry; taken before any queue's lock, never after
QueueRegistry registry;
std::atomic<UINT_PTR> nextTimerId{1};

// Owns the calling thread's queue and unregisters it when the thread ends.
struct QueueOwner {
    ThreadQueue* queue = nullptr;
    DWORD threadId = 0;
    ~QueueOwner()
    {
        if (queue == nullptr) return;
        {
            std::lock_guard<std::mutex> guard(registryLock);
            registry.erase(threadId);
            delete queue;
        }
        ForgetThreadWindows(threadId);  // as Win32, a thread's windows end with it
    }
};

// The calling thread's queue in the registry, made when it has none.
ThreadQueue* RegisteredQueue()
{
    const DWORD threadId = GetCurrentThreadId();
    std::lock_guard<std::mutex> guard(registryLock);
    ThreadQueue*& queue = registry[threadId];
    if (queue == nullptr) {
        queue = new ThreadQueue;
        queue->threadId = threadId;
    }
    return queue;
}

bool IsFirstThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

ThreadQueue& CurrentQueue()
{
    // The process's first thread lives to its end, and its queue goes with the registry. An
    // owner there would be a thread-local object with a destructor, which keeps a module that
    // carries this layer loaded after it is unloaded, until the end of the process, when its
    // static objects would go after the system's.
    thread_local ThreadQueue* firstThreadQueue = nullptr;
    if (firstThreadQueue) return *firstThreadQueue;
    if (IsFirstThread()) {
        firstThreadQueue = RegisteredQueue();
        return *firstThreadQueue;
    }
    thread_local QueueOwner owner;
    if (owner.queue == nullptr) {
        owner.queue = RegisteredQueue();
        owner.threadId = owner.queue->threadId;
        std::lock_guard<std::mutex> guard(registryLock);
        owner.queue->owned = true;
    }
    return *owner.queue;
}

DWORD MessageTime() { return static_cast<DWORD>(NowMilliseconds()); }

// Takes the next message under the queue's lock; false when there is none yet.
bool Take(ThreadQueue& queue, MSG* msg, bool remove)
{
    if (!queue.posted.empty()) {
        const Posted& front = queue.posted.front();
        *msg = front.msg;
        if (remove && front.input) queue.keys = front.keys;
        if (remove) queue.posted.pop_front();
        return true;
    }
    if (queue.quit) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, MessageTime()};
        if (remove) queue.quit = false;
        return true;
    }
    if (HWND painted = TakePaintWindow(queue.threadId, remove)) {
        *msg = MSG{painted, WM_PAINT, 0, 0, MessageTime()};
        return true;
    }
    const int64_t now = NowMilliseconds();
    ThreadTimer* next = nullptr;
    for (ThreadTimer& timer : queue.timers) {
        if (timer.due <= now && (next == nullptr || timer.due < next->due)) next = &timer;
    }
    if (next == nullptr) return false;
    *msg = MSG{nullptr, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->proc), static_cast<DWORD>(now)};
    if (remove) next->due = now + next->period;
    return true;
}

// Another thread's DestroyWindow or SendMessageW, carried out here on the window's own thread.
bool DestroyedOnRequest(std::unique_lock<std::mutex>& guard, const MSG& msg)
{
    if (msg.message == kSendRequest) {
        guard.unlock();
        CarryOutSendRequest(msg.hwnd, msg.lParam);
        guard.lock();
        return true;
    }
    if (msg.message != kDestroyRequest || msg.hwnd == nullptr) return false;
    guard.unlock();
    DestroyWindow(msg.hwnd);
    guard.lock();
    return true;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR idEvent, UINT elapse, TIMERPROC proc)
{
    (void)idEvent;  // without a window Win32 ignores it and assigns a new id
    if (window != nullptr || proc == nullptr) return 0;
    ThreadQueue& queue = CurrentQueue();
    const UINT_PTR id = nextTimerId.fetch_add(1);
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.timers.push_back(ThreadTimer{id, NowMilliseconds() + elapse, elapse, proc});
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR timerId)
{
    if (window != nullptr) return FALSE;
    ThreadQueue& queue = CurrentQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    auto found = std::find_if(queue.timers.begin(), queue.timers.end(),
                              [timerId](const ThreadTimer& timer) { return timer.id == timerId; });
    if (found == queue.timers.end()) return FALSE;
    queue.timers.erase(found);
    return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    (void)window, (void)filterMin, (void)filterMax;
    ThreadQueue& queue = CurrentQueue();
    std::unique_lock<std::mutex> guard(queue.lock);
    for (;;) {
        if (Take(queue, msg, true)) {
            if (DestroyedOnRequest(guard, *msg)) continue;
            break;
        }
        // Wake for the earliest timer; short slices also cover manual-clock steps.
        int64_t wait = 50;
        if (!ManualClockOn()) {
            const int64_t now = NowMilliseconds();
            for (const ThreadTimer& timer : queue.timers) wait = std::min(wait, timer.due - now);
        }
        queue.blocked = true;
        queue.arrived.wait_for(guard, std::chrono::milliseconds(std::max<int64_t>(wait, 1)));
        queue.blocked = false;
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    (void)window, (void)filterMin, (void)filterMax;
    ThreadQueue& queue = CurrentQueue();
    std::unique_lock<std::mutex> guard(queue.lock);
    for (;;) {
        if (!queue.posted.empty() &&
            (queue.posted.front().msg.message == kDestroyRequest || queue.posted.front().msg.message == kSendRequest)) {
            const MSG request = queue.posted.front().msg;
            queue.posted.pop_front();
            DestroyedOnRequest(guard, request);
            continue;
        }
        return Take(queue, msg, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
    }
}

LPARAM DispatchMessageW(const MSG* msg)
{
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    WNDPROC proc = nullptr;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        if (WindowRecord* record = FindRecord(table, msg->hwnd)) proc = record->proc;
    }
    return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageToThread(threadId, nullptr, message, wParam, lParam);
}

namespace {

BOOL PostToThread(DWORD threadId, const Posted& posted)
{
    std::lock_guard<std::mutex> registryGuard(registryLock);
    auto found = registry.find(threadId);
    if (found == registry.end()) return FALSE;
    ThreadQueue& queue = *found->second;
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.posted.push_back(posted);
    queue.arrived.notify_all();
    return TRUE;
}

}  // namespace

BOOL PostMessageToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostToThread(threadId, Posted{MSG{window, message, wParam, lParam, MessageTime()}, false, {}});
}

BOOL PostInputToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam, const KeyStates& keys)
{
    return PostToThread(threadId, Posted{MSG{window, message, wParam, lParam, MessageTime()}, true, keys});
}

KeyStates ThreadKeyStates()
{
    ThreadQueue& queue = CurrentQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    return queue.keys;
}

void PostQuitMessage(int exitCode)
{
    ThreadQueue& queue = CurrentQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.quit = true;
    queue.quitCode = exitCode;
    queue.arrived.notify_all();
}

BOOL WaitForMessageLoopIdle(DWORD threadId, DWORD limitMilliseconds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
    for (;;) {
        {
            // Looked up afresh each time: the queue goes when its thread ends.
            std::lock_guard<std::mutex> registryGuard(registryLock);
            auto found = registry.find(threadId);
            if (found == registry.end()) return FALSE;
            ThreadQueue& queue = *found->second;
            std::lock_guard<std::mutex> guard(queue.lock);
            bool idle = queue.blocked && queue.posted.empty() && !queue.quit;
            const int64_t now = NowMilliseconds();
            for (const ThreadTimer& timer : queue.timers) idle = idle && timer.due > now;
            if (idle && TakePaintWindow(queue.threadId, false) == nullptr) return TRUE;
        }
        if (std::chrono::steady_clock::now() >= limit) return FALSE;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WakeAllMessageLoops()
{
    std::lock_guard<std::mutex> registryGuard(registryLock);
    for (auto& entry : registry) {
        std::lock_guard<std::mutex> guard(entry.second->lock);
        entry.second->arrived.notify_all();
    }
}

// Without the thread's owner: a module that makes a window and is unloaded before its thread
// ends (an add-on making its hidden device window) must leave no thread-exit call behind.
// The thread's first fetch adopts the queue.
void EnsureMessageQueue() { RegisteredQueue(); }

void WakeMessageLoop(DWORD threadId)
{
    std::lock_guard<std::mutex> registryGuard(registryLock);
    auto found = registry.find(threadId);
    if (found == registry.end()) return;
    std::lock_guard<std::mutex> guard(found->second->lock);
    found->second->arrived.notify_all();
}

}  // namespace win
