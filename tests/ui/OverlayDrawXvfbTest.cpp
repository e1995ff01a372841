// The overlay window on a real X display (a private Xvfb): it lies over a window of the
// process without taking its pointer input, turns the real pointer and key events that reach
// that window into gestures, and its raster shows on the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinThreads.h"
#include "tests/common/DialogPictures.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/ui/OverlayDrawFixture.h"

namespace {

using tui::OverlayDraw;

// The test plays the user over an X connection of its own: XTEST makes the server send real
// events, which reach the process's windows the way a mouse or keyboard would.
class OverlayOnXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock is switched on last, after all the checks that can skip or fail.
        // TearDown runs in those cases too, which is why it tests the connection for null.
        TSL_REQUIRE_XVFB_DISPLAY();
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "an earlier case of this process made its windows off-screen";
        int event = 0, error = 0, major = 0, minor = 0;
        user = XOpenDisplay(nullptr);
        ASSERT_NE(user, nullptr);
        if (!XTestQueryExtension(user, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server has no XTEST";
        win::SetManualClock(true);
    }
    void TearDown() override
    {
        win::SetManualClock(false);
        if (user) XCloseDisplay(user);
    }
    // Waits, bounded, until the overlay has reported this many gestures.
    std::vector<int32_t> CodesOnceThereAre(tsltest::GestureNotes& notes, size_t count)
    {
        // The limit runs on the real clock, since the events travel through the X server and the
        // manual clock stands still. At the limit the codes so far are returned and the caller's
        // comparison fails; surplus gestures are returned too, so they fail it as well.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (notes.All().size() < count && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return notes.Codes();
    }
    void Move(int x, int y)
    {
        // The coordinates are those of the screen. The flush sends the request at once; left in
        // Xlib's buffer, it would not reach the server while the test polls the notes.
        XTestFakeMotionEvent(user, DefaultScreen(user), x, y, CurrentTime);
        XFlush(user);
    }
    void Button(bool down)
    {
        XTestFakeButtonEvent(user, 1, down ? True : False, CurrentTime);
        XFlush(user);
    }
    void Key(KeySym symbol, bool down)
    {
        // XTEST takes keycodes, so the symbol is looked up in the server's own keyboard mapping.
        XTestFakeKeyEvent(user, XKeysymToKeycode(user, symbol), down ? True : False, CurrentTime);
        XFlush(user);
    }
    Display* user = nullptr;
};

TEST_F(OverlayOnXvfb, RealPointerAndKeyEventsOverTheDialogBecomeGestures)
{
    tsltest::ProcessWindow dialog(100, 200, 400, 300);
    // A nonzero X window shows that the dialog really is on the display, without which the pointer
    // events below would have nothing to hit.
    ASSERT_NE(win::XWindowOf(dialog.Handle()), 0u);
    tsltest::GestureNotes notes;
    OverlayDraw overlay(true);
    overlay.SetWindowRect(75, 175, 450, 355, false);
    overlay.SetGestureCallback(tsltest::NoteGesture, &notes);
    ASSERT_TRUE(overlay.Open(-1, -1));

    Move(200, 300);  // over the dialog, under the overlay
    // Each event is awaited before the next is sent, so a failure points at the event that went
    // missing.
    EXPECT_EQ(CodesOnceThereAre(notes, 1), (std::vector<int32_t>{1}));
    Button(true);
    EXPECT_EQ(CodesOnceThereAre(notes, 2), (std::vector<int32_t>{1, 0}));
    // The press is noted from inside the callback, so its handling may still be under way when the
    // wait above ends. Settling first makes sure the clock does not move before the hold timer is
    // set.
    tsltest::Settle(overlay);
    win::AdvanceManualClock(300);
    tsltest::Settle(overlay);
    // The clock stands still during both moves, so the second 5 comes from the release and not
    // from the drag timer.
    Move(220, 310);
    Move(230, 320);
    Button(false);
    EXPECT_EQ(CodesOnceThereAre(notes, 6), (std::vector<int32_t>{1, 0, 4, 5, 5, 6}));
    const tsltest::NotedGesture release = notes.All().back();
    EXPECT_EQ(release.press.x, 200);
    EXPECT_EQ(release.press.y, 300);
    EXPECT_EQ(release.cursor.x, 230);
    EXPECT_EQ(release.cursor.y, 320);

    notes.Clear();
    Key(XK_Left, true);
    Key(XK_Left, false);
    // The comma operator first waits for both key gestures and then takes the full notes, of which
    // the wait returns just the codes.
    const std::vector<tsltest::NotedGesture> keys = (CodesOnceThereAre(notes, 2), notes.All());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].code, OverlayDraw::kKeyDown);
    EXPECT_EQ(keys[0].key, win::VK_LEFT);
    EXPECT_EQ(keys[1].code, OverlayDraw::kKeyUp);
}

TEST_F(OverlayOnXvfb, TheRasterShowsOverTheDialog)
{
    tsltest::ProcessWindow dialog(100, 200, 400, 300);
    OverlayDraw overlay(true);
    overlay.SetWindowRect(75, 175, 450, 355, false);
    ASSERT_TRUE(overlay.Open(-1, -1));
    // The drawing state and the command list are filled under the lock because the overlay's own
    // thread draws from them.
    overlay.Lock();
    // With this origin the commands count from the dialog's corner: 75 + 25 = 100 and 175 + 25 =
    // 200 on the screen.
    overlay.origin = OverlayDraw::Point{25, 25};
    overlay.style = OverlayDraw::kFilled;
    overlay.colour = OverlayDraw::Colour{0, 180, 0};
    // The bar lies below the dialog, which is 300 high: rows 307 to 325 are 507 to 525 on the
    // screen, still inside the overlay, which ends at 530.
    overlay.AddRect(0, 307, 400, 325, 1);
    overlay.style = OverlayDraw::kSolid;
    overlay.colour = OverlayDraw::Colour{255, 255, 255};
    overlay.AddText(OverlayDraw::Point16{4, 310}, "E D I T E D   D I A L O G");
    overlay.colour = OverlayDraw::Colour{0, 255, 0};
    overlay.AddRectInflated(0, 0, 400, 300, 1, 2);
    overlay.Unlock();
    overlay.Invalidate();
    tsltest::Settle(overlay);
    XSync(user, False);

    const int screen = DefaultScreen(user);
    // The picture is taken from the root window, so it holds what the screen shows with the
    // windows on it; 640 by 560 covers the whole overlay.
    XImage* image = XGetImage(user, RootWindow(user, screen), 0, 0, 640, 560, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 75 + 200, 175 + 25 + 315) & 0xFFFFFF, 0x00B400u);  // the caption bar
    // 75 + 24 is column 99, one pixel left of the dialog's edge at 100.
    EXPECT_EQ(XGetPixel(image, 75 + 24, 175 + 100) & 0xFFFFFF, 0x00FF00u);        // the frame outside the dialog
    std::vector<unsigned char> rgb;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>(pixel >> 16));
            rgb.push_back(static_cast<unsigned char>(pixel >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel));
        }
    // The picture is there to be looked at; the test checks only that it could be written.
    const std::string file = tsltest::PictureFolder("overlay") + "/screen.png";
    EXPECT_NE(stbi_write_png(file.c_str(), image->width, image->height, 3, rgb.data(), image->width * 3), 0);
    XDestroyImage(image);

    // Where the server has a visual with alpha, the window carries the overlay's opacity for a
    // compositing manager.
    XVisualInfo argb{};
    // Without such a visual the test ends here as passed, with the checks of the screen done.
    if (!XMatchVisualInfo(user, screen, 32, TrueColor, &argb)) return;
    const ::Window xOverlay = win::XWindowOf(overlay.Window());
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(user, xOverlay, &attributes), 0);
    EXPECT_EQ(attributes.depth, 32);
    overlay.SetOpacity(0.2f);
    tsltest::Settle(overlay);
    // Read from the overlay's own window, so the coordinates count from its corner: row 25 + 315 =
    // 340 is in the caption bar again.
    XImage* own = XGetImage(user, xOverlay, 200, 25 + 315, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(own, nullptr);
    // The alpha is 0.2 * 255 = 51, or 0x33, and the green 180 * 51 / 255 = 36, or 0x24.
    EXPECT_EQ(XGetPixel(own, 0, 0), 0x33002400u);  // alpha 51, the green premultiplied by it
    XDestroyImage(own);
}

}  // namespace
