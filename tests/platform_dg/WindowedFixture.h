// The fixture of the windowed mode's tests: a fresh dialog manager in windowed mode on the
// process's own Xvfb display, with what a test asks for: a palette shown in its window, the
// layer's manual clock (quick second presses and timers without real time) and a second X
// connection through which the test reads the windows as the screen shows them (and moves
// and sizes them as a window manager would). Its helpers play a person's pointer and keys.
#pragma once

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/dg/DGDialogs.h"
#include "platform/win/WinTypes.h"

namespace tsltest {

struct WindowedOptions {
    bool manualClock = false;  // the layer's clock moves only as the test moves it
};

class WindowedTest : public ::testing::Test {
protected:
    explicit WindowedTest(WindowedOptions chosen = {}) : options(chosen) {}
    void SetUp() override;
    void TearDown() override;

    // A 400 x 300 palette with the callback, shown; it becomes the test's `palette` and `window`.
    int16_t OpenPalette(DGDialCallBack callback, DGUserData userData);

    // Carries out every message waiting for the calling thread.
    static void Pump();
    // A mouse message at the point of the window (the test's window when none is named), carried out.
    void Mouse(win::UINT message, int x, int y, win::HWND target = nullptr) const;
    // A press and a release (`dx`, `dy` further) at the point of the window, carried out.
    static void Click(win::HWND target, int x, int y, int dx = 0, int dy = 0);
    // The characters as typed into the test's window, carried out.
    void Type(const std::string& text) const;

    // The connection that reads the screen, opened when first asked for.
    Display* Screen();
    // The window's pixel (0xRRGGBB) as a screenshot reads it; 0 when it cannot be read.
    uint32_t Pixel(win::HWND of, int x, int y);

    int16_t palette = 0;
    win::HWND window = nullptr;

private:
    WindowedOptions options;
    Display* xScreen = nullptr;
};

// The fixture with a palette whose callback is `Heard::Callback`, told of the fixture's `heard`.
template <typename Heard>
class WindowedPaletteTest : public WindowedTest {
protected:
    explicit WindowedPaletteTest(WindowedOptions chosen = {}) : WindowedTest(chosen) {}
    void SetUp() override
    {
        WindowedTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenPalette(&Heard::Callback, reinterpret_cast<DGUserData>(&heard));
    }

    Heard heard;
};

}  // namespace tsltest
