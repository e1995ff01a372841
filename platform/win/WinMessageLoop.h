// Per-thread message queues and thread timers of the stand-in. As in Win32, each thread
// gets a queue on its first use of these calls; a timer set without a window fires in the
// thread that set it, and only while that thread fetches and dispatches its messages. A
// thread's messages include those of the windows it created: posted messages and input
// first, then WM_PAINT for a window that wants painting, then timers. The window and filter
// arguments of the fetching calls must be null and 0: a thread fetches all its messages.
#pragma once

#include <bitset>

#include "platform/win/WinTypes.h"

namespace win {

constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

// A thread timer's message carries the timer id in wParam and the procedure in lParam.
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// Thread timer: `window` must be null; a new id is assigned (0 means refused).
// The timer keeps firing every `elapse` ms until killed.
UINT_PTR SetTimer(HWND window, UINT_PTR idEvent, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR timerId);

// Blocks until a message arrives; FALSE when it is WM_QUIT.
BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// Returns at once; TRUE when a message was there.
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg);
// Calls the window's procedure, or a thread timer's procedure; 0 for a message of no window.
LPARAM DispatchMessageW(const MSG* msg);
// Character messages are not made here: the X reader posts WM_CHAR after a key that types one. FALSE.
BOOL TranslateMessage(const MSG* msg);

// FALSE when the thread has no message queue yet.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Test aid: waits until the thread's loop is blocked in GetMessageW with nothing to take (no
// posted message, no paint, no timer due), so that a test knows what it sent has been
// handled and the timers of the clock's time have fired. FALSE, at once, for a thread without
// a queue; FALSE when the thread is not idle within `limitMilliseconds` of real time.
BOOL WaitForMessageLoopIdle(DWORD threadId, DWORD limitMilliseconds);

// Internal to the stand-in: the clock changed, so waiting loops look at their timers again.
void WakeAllMessageLoops();
// Internal to the window layer: the calling thread's queue made now, so that its windows'
// messages can be posted before it first fetches (a thread that never fetches keeps it);
// a message for one of a thread's windows; a thread woken to look for paint requests.
void EnsureMessageQueue();
BOOL PostMessageToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Internal to the window layer: the keys down, by virtual key. An input message carries the
// keys down as it was made, and the thread that takes it off its queue reads them from then
// on (GetKeyState answers as of the message being handled, as Win32's does, however long ago
// the keys changed since).
using KeyStates = std::bitset<256>;
BOOL PostInputToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam, const KeyStates& keys);
KeyStates ThreadKeyStates();
void WakeMessageLoop(DWORD threadId);

}  // namespace win
