// Stand-in thread services over the C++ and POSIX thread library.
#include "platform/win/WinThreads.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/win/WinClock.h"

namespace win {

namespace {

// Valid only between InitializeCriticalSection and DeleteCriticalSection, since impl points to no
// mutex outside that span.
std::recursive_mutex& LockOf(CRITICAL_SECTION* section) { return *static_cast<std::recursive_mutex*>(section->impl); }

std::mutex holdLock;  // guards held
std::condition_variable holdReleased;
bool held = false;

void WaitWhileHeld()
{
    std::unique_lock<std::mutex> guard(holdLock);
    // The condition is tested again after each wake-up, so a spurious one lets no thread through.
    // When nothing is held this returns at once.
    holdReleased.wait(guard, [] { return !held; });
}

}  // namespace

// Recursive because the owner of a Win32 critical section may enter it again; each entry needs its
// own leave.
void InitializeCriticalSection(CRITICAL_SECTION* section) { section->impl = new std::recursive_mutex; }

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    delete static_cast<std::recursive_mutex*>(section->impl);
    section->impl = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* section) { LockOf(section).lock(); }

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) { return LockOf(section).try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(CRITICAL_SECTION* section) { LockOf(section).unlock(); }

uintptr_t _beginthreadex(void* security, unsigned stackSize, ThreadStart start, void* argument, unsigned initFlags,
                         unsigned* threadId)
{
    if (security != nullptr || initFlags != 0 || start == nullptr) return 0;
    (void)stackSize;  // std::thread always uses the default stack size
    auto* thread = new (std::nothrow) std::thread;
    if (thread == nullptr) return 0;
    // std::thread throws when the system cannot start a thread; the caller gets 0 instead, and the
    // unused object is freed.
    try {
        *thread = std::thread([start, argument] {
            // The wait happens on the new thread, so the creator gets its handle back even while
            // threads are held.
            WaitWhileHeld();
            start(argument);
        });
    } catch (const std::system_error&) {
        delete thread;
        return 0;
    }
    if (threadId != nullptr) *threadId = 0;  // the real id is only known inside the thread
    // The handle is the address of the heap object, which CloseHandle deletes, so each handle must
    // be closed exactly once.
    return reinterpret_cast<uintptr_t>(thread);
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == nullptr) return FALSE;
    auto* thread = static_cast<std::thread*>(handle);
    // Destroying a joinable std::thread ends the program, hence the detach. After
    // WaitForSingleObject has joined it, there is nothing to detach.
    if (thread->joinable()) thread->detach();
    delete thread;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    if (handle == nullptr || milliseconds != INFINITE) return WAIT_FAILED;
    auto* thread = static_cast<std::thread*>(handle);
    if (!thread->joinable()) return WAIT_OBJECT_0;  // waited for already
    // A thread joining itself would never finish, so that is refused.
    if (thread->get_id() == std::this_thread::get_id()) return WAIT_FAILED;
    thread->join();
    return WAIT_OBJECT_0;
}

DWORD GetActiveProcessorCount(WORD)
{
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0 when the number is unknown.
    return count == 0 ? 1 : static_cast<DWORD>(count);
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

DWORD GetCurrentThreadId()
{
    // Ids are handed out from 1 at each thread's first call, which leaves 0 free to mean "no
    // thread", as GetWindowThreadProcessId uses it.
    static std::atomic<DWORD> nextId{1};
    thread_local DWORD id = nextId.fetch_add(1);
    return id;
}

int _getpid() { return static_cast<int>(::getpid()); }

clock_t clock() { return static_cast<clock_t>(NowMilliseconds()); }

void SetManualClock(bool on) { SetManualClockMode(on); }

void AdvanceManualClock(DWORD milliseconds) { AdvanceManualClockBy(milliseconds); }

void HoldNewThreads(bool hold)
{
    {
        std::lock_guard<std::mutex> guard(holdLock);
        held = hold;
    }
    // Wakes every waiting thread; each one checks the flag for itself, so the call does no harm
    // when the hold has just begun.
    holdReleased.notify_all();
}

}  // namespace win
