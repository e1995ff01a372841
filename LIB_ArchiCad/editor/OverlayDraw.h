// tui::OverlayDraw: a borderless topmost pop-up window on a thread of its own that draws a
// list of simple 2D commands (lines, rectangles, texts, pixels) over what lies beneath it and,
// when input-transparent, turns the pointer and key input over the add-on's windows into
// numbered gestures for a callback. It knows nothing of dialogs: only its rectangle, its
// command list and its gesture state.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Mutex.h"
#include "foundation/Timer.h"
#include "platform/win/WinGdiText.h"
#include "platform/win/WinTypes.h"

namespace tui {

class OverlayDraw {
public:
    // Codes handed to the gesture callback.
    enum Gesture : int32_t {
        kPress = 0,
        kHover = 1,
        kClick = 2,
        kSecondPress = 3,
        kDragStart = 4,
        kDragMove = 5,
        kReleaseAfterHold = 6,
        kKeyUp = 7,
        kKeyDown = 8,
    };

    // Command types and styles.
    enum CommandType : int32_t { kLine = 0, kRectangle = 1, kText = 2, kPixel = 3 };
    enum Style : int32_t { kSolid = 0, kDotted = 1, kDashed = 2, kFilled = 3 };

    // One entry of the command list, in window client pixels; only the low byte of each
    // colour component is drawn.
    struct Command {
        int32_t type = kLine;
        int32_t style = kSolid;
        int16_t x0 = 0, y0 = 0;
        int16_t x1 = 0, y1 = 0;
        int16_t width = 0;
        int16_t red = 0, green = 0, blue = 0;
        std::string text;  // UTF-8; empty unless a text command
    };

    struct Colour {
        int16_t red = 0, green = 0, blue = 0;
    };
    struct WindowRect {
        int32_t x = 0, y = 0, width = 800, height = 800;
    };
    struct Point {
        int32_t x = 0, y = 0;
    };
    struct Point16 {
        int16_t x = 0, y = 0;
    };
    struct Rect16 {
        int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // Runs on the overlay thread; `key` is the virtual-key code of gestures 7 and 8, else 0.
    using GestureCallback = void (*)(OverlayDraw* overlay, int32_t gesture, int32_t key, Point pressPoint,
                                     Point cursorPoint);

    // The window class every overlay of the process shares.
    static constexpr const wchar_t* kClassName = L"tui::OverlayDraw CLASS";

    explicit OverlayDraw(bool isInputTransparent);
    ~OverlayDraw();
    OverlayDraw(const OverlayDraw&) = delete;
    OverlayDraw& operator=(const OverlayDraw&) = delete;

    // True at once when already open. Otherwise starts the window thread (waiting up to
    // `threadStartTimeOut` ms for it to begin, -1 no limit; false when it cannot start) and,
    // unless `openWait` is 0, waits up to `openWait` ms (-1: until the window exists or the
    // thread has ended without one); then true.
    bool Open(int32_t threadStartTimeOut, int32_t openWait);
    // Synchronous: when it returns the window is gone.
    void Close();
    void SetOpacity(float newOpacity);
    // Does nothing for an unchanged rectangle; with `apply` clear only stores it for the next Open.
    void SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, bool apply);
    // Repaints the window from its command list.
    void Invalidate();

    // Each coordinate becomes trunc(scale * value) + origin; so does the width, without origin.
    void AddLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width);
    void AddRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width);
    // The scaled corners pushed outward by `inflate`; neither inflate nor width is scaled.
    void AddRectInflated(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t inflate, int16_t width);
    void AddRectInflated(const Rect16& rect, int16_t inflate, int16_t width);
    void AddText(Point16 point, const std::string& text);

    // The add operations do not lock: a writer locks, clears, refills, unlocks and invalidates.
    void Lock();
    void Unlock();
    void ClearCommands();

    // The owner sets these before Open; the callback finds its user data through UserData.
    void SetGestureCallback(GestureCallback callback, void* callbackUserData);
    void* UserData() const { return userData; }

    bool IsOpen() const { return isOpen.load(); }
    bool IsInputTransparent() const { return isInputTransparent; }
    WindowRect GetWindowRect() const { return windowRect; }
    float Opacity() const { return opacity; }
    // Read under Lock.
    const std::vector<Command>& Commands() const { return commands; }
    // Null while closed.
    win::HWND Window() const { return window.load(); }
    bool OwnsClassRegistration() const { return ownsClassRegistration; }
    // The overlays of the process counted into the class registration.
    static int32_t RegistrationCount();

    // The pen every add operation copies, and the placement of command coordinates: plain
    // fields the writer sets under the lock between add calls.
    int32_t style = kSolid;
    Colour colour;
    Point origin;
    float scale = 1.0f;

private:
    struct WindowThread;
    struct PointerGestures;
    struct Painter;

    void AddScaled(int32_t type, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width);
    void Report(int32_t gesture, int32_t key);

    WindowRect windowRect;
    GestureCallback gestureCallback = nullptr;
    void* userData = nullptr;
    Point pressPoint;
    Point cursorPoint;
    const bool isInputTransparent;
    tutil::Mutex commandsLock;  // guards commands and, by the writer's promise, the pen fields
    std::atomic<bool> isOpen{false};
    std::vector<Command> commands;
    float opacity = 1.0f;
    tutil::Timer holdTimer;   // 300 ms: the press became a hold
    tutil::Timer clickTimer;  // 100 ms: no second press followed the click
    tutil::Timer dragTimer;   // 17 ms: the trailing move of a drag
    bool isHeld = false;
    bool isDragging = false;
    bool ownsClassRegistration = false;
    std::atomic<win::HWND> window{nullptr};
    win::HFONT font = nullptr;
    std::atomic<bool> threadRunning{false};  // lets an unlimited open wait see a thread end without a window
};

}  // namespace tui
