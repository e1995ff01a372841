// A private X display for one test process: Xvfb started on a free display number and
// named in DISPLAY before the process makes its first window, stopped when the process
// ends. Each CTest case is its own process, so cases never share a display.
#pragma once

#include <string>

namespace tsltest {

// True when the display runs (started now or earlier in the process); else false with the
// reason in `why` (no Xvfb installed, no free display, Xvfb would not start). A `dpi`
// above 0 gives the screen that resolution; a display started earlier at another one
// gives false.
bool StartXvfbDisplay(std::string& why, int dpi = 0);

}  // namespace tsltest

// Skips the test with the reason when no display can be had.
#define TSL_REQUIRE_XVFB_DISPLAY()                                              \
    do {                                                                        \
        std::string tslXvfbWhy;                                                 \
        if (!tsltest::StartXvfbDisplay(tslXvfbWhy)) GTEST_SKIP() << tslXvfbWhy; \
    } while (0)
