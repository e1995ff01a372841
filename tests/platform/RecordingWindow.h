// Test helper: a window of a recording class, made and pumped on a thread of its own as a
// view window is, whose procedure notes every message it gets. Waits are bounded: a
// message that never comes fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindow.h"

namespace tsltest {

// A window made on its own thread passes every message it gets to one shared list, which the
// test's thread searches or waits on. WindowOnThread creates the window with the class from
// NotingClass and pumps it; NotingProcedure adds each message to MessageNotes, and WaitFor wakes
// as notes arrive. The list is shared by all windows of the process, so a test clears it or
// matches on its own window handle.
struct NotedMessage {
    win::HWND window;
    win::UINT message;
    win::WPARAM wParam;
    win::LPARAM lParam;
    win::DWORD thread;
};

class MessageNotes {
public:
    static MessageNotes& Instance()
    {
        static MessageNotes notes;
        return notes;
    }
    void Add(const NotedMessage& note)
    {
        std::lock_guard<std::mutex> guard(lock_);
        notes_.push_back(note);
        // All waiters are woken, since each looks for a match of its own.
        arrived_.notify_all();
    }
    std::vector<NotedMessage> All()
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A copy, so the caller can walk through it while window threads go on adding notes.
        return notes_;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(lock_);
        notes_.clear();
    }
    // The first noted message matching, waiting up to ten seconds for it.
    bool WaitFor(const std::function<bool(const NotedMessage&)>& match, NotedMessage* found = nullptr)
    {
        // The whole list is searched at once and again after each wake, so a message noted before
        // the call also counts; call Clear first to wait for a new one. The match runs with the
        // lock held and must not call back into MessageNotes, which would deadlock.
        std::unique_lock<std::mutex> guard(lock_);
        return arrived_.wait_for(guard, std::chrono::seconds(10), [&] {
            for (const NotedMessage& note : notes_) {
                if (match(note)) {
                    if (found) *found = note;
                    return true;
                }
            }
            return false;
        });
    }
    bool WaitFor(win::HWND window, win::UINT message, NotedMessage* found = nullptr)
    {
        return WaitFor([&](const NotedMessage& note) { return note.window == window && note.message == message; },
                       found);
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<NotedMessage> notes_;
};

inline win::LRESULT NotingProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    MessageNotes::Instance().Add(NotedMessage{window, message, wParam, lParam, win::GetCurrentThreadId()});
    // Posts WM_QUIT to the window's own thread, which ends its message loop and lets the thread
    // finish.
    if (message == win::WM_DESTROY) win::PostQuitMessage(0);
    // Without this the window would stay marked as needing paint and WM_PAINT would keep coming,
    // filling the list.
    if (message == win::WM_PAINT) win::ValidateRect(window, nullptr);
    return 0;
}

inline const wchar_t* NotingClass()
{
    // The static's initialiser runs once, even if several window threads get here together, so the
    // class is registered a single time.
    static const bool registered = [] {
        win::WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = NotingProcedure;
        windowClass.lpszClassName = L"tsl_test_noting";
        return win::RegisterClassW(&windowClass) != 0;
    }();
    return registered ? L"tsl_test_noting" : nullptr;
}

// A shown top-level window at (x, y) made on its own thread, pumped until WM_QUIT.
class WindowOnThread {
public:
    WindowOnThread(int x, int y, int width, int height)
    {
        // These three live on the constructor's stack and the thread uses them by reference; the
        // constructor must not return before done is set.
        std::mutex made;
        std::condition_variable ready;
        bool done = false;
        thread_ = std::thread([&, x, y, width, height] {
            win::HWND window = win::CreateWindowExW(0, NotingClass(), L"test", win::WS_OVERLAPPEDWINDOW, x, y, width,
                                                    height, nullptr, nullptr, nullptr, nullptr);
            if (window) win::ShowWindow(window, win::SW_SHOWNA);
            {
                std::lock_guard<std::mutex> guard(made);
                handle_ = window;
                threadId_ = win::GetCurrentThreadId();
                done = true;
                // Notified while the lock is held, so the constructor cannot wake and destroy the
                // condition variable during the call.
                ready.notify_all();
            }
            // If no window was made the loop is skipped and the thread ends; Handle then returns
            // null. Otherwise it runs until GetMessageW gives 0 for WM_QUIT or -1 for an error.
            win::MSG msg;
            while (window && win::GetMessageW(&msg, nullptr, 0, 0) > 0) win::DispatchMessageW(&msg);
        });
        std::unique_lock<std::mutex> guard(made);
        ready.wait(guard, [&] { return done; });
    }
    ~WindowOnThread()
    {
        // A test may have destroyed the window itself, in which case only the join is left to do.
        if (win::IsWindow(handle_)) win::DestroyWindow(handle_);
        thread_.join();
    }
    win::HWND Handle() const { return handle_; }
    win::DWORD ThreadId() const { return threadId_; }

private:
    std::thread thread_;
    win::HWND handle_ = nullptr;
    win::DWORD threadId_ = 0;
};

}  // namespace tsltest
