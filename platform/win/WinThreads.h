// Win32 and C run-time thread services of the stand-in: critical sections, threads and
// waiting for them, the processor count, Sleep, the millisecond clock and process and
// thread ids.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// Re-entrant lock. The storage is the caller's, as in Win32; the lock itself lives behind `impl`.
struct CRITICAL_SECTION {
    void* impl;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);

// Starts a thread on `start`. Returns a handle, or 0 when the thread could not be created.
// `stackSize` 0 is the default; `security` and `initFlags` must be null and 0 here.
using ThreadStart = unsigned (*)(void* argument);
uintptr_t _beginthreadex(void* security, unsigned stackSize, ThreadStart start, void* argument, unsigned initFlags,
                         unsigned* threadId);
// Releases a thread handle; the thread runs on to its end regardless.
BOOL CloseHandle(HANDLE handle);

// Waits for the thread of a handle to end. Only INFINITE is supported: it answers
// WAIT_OBJECT_0, or WAIT_FAILED for a null handle or a thread waiting on itself.
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// The processors the system runs threads on; at least 1.
constexpr WORD ALL_PROCESSOR_GROUPS = 0xFFFF;
DWORD GetActiveProcessorCount(WORD groupNumber);

void Sleep(DWORD milliseconds);
DWORD GetCurrentThreadId();
int _getpid();

// The C run-time clock: milliseconds since the process started, as on Windows.
using clock_t = long;
constexpr clock_t CLOCK_TICKS_PER_SEC = 1000;  // CLOCKS_PER_SEC, which is a macro of <ctime>
clock_t clock();

// Test aid: while the manual clock is on, `clock` and the thread timers only see time
// that `AdvanceManualClock` adds, so timing sequences can be played without waiting.
void SetManualClock(bool on);
void AdvanceManualClock(DWORD milliseconds);

// Test aid: while held, threads created by `_beginthreadex` wait before calling their start
// function, so a start-up handshake can be made to time out.
void HoldNewThreads(bool held);

}  // namespace win
