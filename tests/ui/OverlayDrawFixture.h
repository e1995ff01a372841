// Helpers of the overlay window's tests: an overlay that records its gestures, a shown
// window of the process standing for the edited dialog (raw input is made only from input
// over the process's own windows), and the wait until the overlay thread has handled all
// that was sent to it, so that timer sequences are played on the manual clock, not in time.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "LIB_ArchiCad/editor/OverlayDraw.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"

namespace tsltest {

struct NotedGesture {
    int32_t code;
    int32_t key;
    tui::OverlayDraw::Point press;
    tui::OverlayDraw::Point cursor;
};

class GestureNotes {
public:
    static void Note(tui::OverlayDraw*, int32_t code, int32_t key, tui::OverlayDraw::Point press,
                     tui::OverlayDraw::Point cursor, GestureNotes* notes)
    {
        std::lock_guard<std::mutex> guard(notes->lock_);
        notes->gestures_.push_back(NotedGesture{code, key, press, cursor});
    }
    std::vector<NotedGesture> All()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return gestures_;
    }
    std::vector<int32_t> Codes()
    {
        std::vector<int32_t> codes;
        for (const NotedGesture& gesture : All()) codes.push_back(gesture.code);
        return codes;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(lock_);
        gestures_.clear();
    }

private:
    std::mutex lock_;
    std::vector<NotedGesture> gestures_;
};

inline void NoteGesture(tui::OverlayDraw* overlay, int32_t code, int32_t key, tui::OverlayDraw::Point press,
                        tui::OverlayDraw::Point cursor)
{
    GestureNotes::Note(overlay, code, key, press, cursor, static_cast<GestureNotes*>(overlay->UserData()));
}

// Waits until the overlay's thread has nothing left to do; a bounded wait that fails the test.
inline void Settle(const tui::OverlayDraw& overlay)
{
    const win::DWORD thread = win::GetWindowThreadProcessId(overlay.Window(), nullptr);
    ASSERT_NE(thread, 0u) << "the overlay has no window";
    ASSERT_TRUE(win::WaitForMessageLoopIdle(thread, 10000)) << "the overlay thread did not come to rest";
}

inline win::LRESULT PlainProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    return win::DefWindowProcW(window, message, wParam, lParam);
}

// A shown window of the process at (x, y), made on the test's thread; its own messages
// wait unread in that thread's queue.
class ProcessWindow {
public:
    ProcessWindow(int x, int y, int width, int height)
    {
        static const bool registered = [] {
            win::WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = PlainProcedure;
            windowClass.lpszClassName = L"tsl_test_edited_dialog";
            return win::RegisterClassW(&windowClass) != 0;
        }();
        if (registered)
            handle_ = win::CreateWindowExW(0, L"tsl_test_edited_dialog", L"dialog", win::WS_POPUP, x, y, width, height,
                                           nullptr, nullptr, nullptr, nullptr);
        if (handle_) win::ShowWindow(handle_, win::SW_SHOWNA);
    }
    ~ProcessWindow()
    {
        if (handle_) win::DestroyWindow(handle_);
    }
    win::HWND Handle() const { return handle_; }

private:
    win::HWND handle_ = nullptr;
};

}  // namespace tsltest
