// Internal to the overlay: its window thread with the class registration and the window
// procedure, its pointer and key gestures and its paint step, each in a file of its own.
#pragma once

#include "LIB_ArchiCad/editor/OverlayDraw.h"
#include "platform/win/WinWindowMessages.h"

namespace tui {

// The gesture timers' periods.
constexpr int32_t kHoldMilliseconds = 300;
constexpr int32_t kClickMilliseconds = 100;
constexpr int32_t kDragMilliseconds = 17;

struct OverlayDraw::WindowThread {
    static void Run(void* overlay);
    // Counts the overlay into the class registration, registering the class with the first one.
    static void CountIn(OverlayDraw& overlay);
    // Takes the overlay's count out of the class registration, unregistering the class with
    // the last one.
    static void ReleaseClassRegistration(OverlayDraw& overlay);
    static win::LRESULT Procedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
};

struct OverlayDraw::PointerGestures {
    enum class Event { move, leftPress, leftRelease, otherButton };
    static void Step(OverlayDraw& overlay, win::HWND window, Event event);
    static void Key(OverlayDraw& overlay, bool released, int32_t virtualKey);
    static void HoldTimerFired(tutil::Timer* timer, bool* flag);
    static void ClickTimerFired(tutil::Timer* timer, bool* flag);
    static void DragTimerFired(tutil::Timer* timer, bool* flag);
};

struct OverlayDraw::Painter {
    static void Paint(OverlayDraw& overlay, win::HWND window);
};

}  // namespace tui
