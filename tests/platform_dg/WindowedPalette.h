// A palette shown as a window of the dialog manager's windowed mode on the test process's own
// X display, for the tests of a person's pointer and keys on a dialog's window.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dg/DGDialogs.h"
#include "platform/win/WinTypes.h"

namespace tsltest {

// A 400 x 300 palette with the callback, shown in its window; false with the reason when no
// display can be had.
bool OpenWindowedPalette(DGDialCallBack callback, DGUserData userData, int16_t& palette, win::HWND& window,
                         std::string& why);
// Ends the mode and forgets every dialog.
void CloseWindowedPalette();

// A fixture with that palette, whose callback is `Heard::Callback` told of the fixture's `heard`.
template <typename Heard>
class WindowedPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!OpenWindowedPalette(&Heard::Callback, reinterpret_cast<DGUserData>(&heard), palette, window, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { CloseWindowedPalette(); }

    Heard heard;
    int16_t palette = 0;
    win::HWND window = nullptr;
};

}  // namespace tsltest
