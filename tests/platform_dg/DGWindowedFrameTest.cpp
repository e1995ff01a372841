// The dialog windows of the windowed mode as a window manager moves and sizes them: a second X
// connection plays the manager (Xvfb runs none), and the dialog follows: its position, the
// grow messages of a growable dialog with its minimum kept, the size of one that does not
// grow, the picture at the new size and the size limits its window tells the manager.
#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dg/DGDialogFrame.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGWindowed.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Grows {
    std::vector<std::string> lines;
    static int16_t Callback(int16_t message, int16_t, int16_t, DGUserData userData, DGMessageData data)
    {
        if (message != DG_MSG_GROW) return 0;
        const auto* grow = reinterpret_cast<const DGGrowMsgData*>(data);
        reinterpret_cast<Grows*>(userData)->lines.push_back("grow " + std::to_string(grow->phase) + " " +
                                                            std::to_string(grow->hGrow) + " " +
                                                            std::to_string(grow->vGrow));
        return 0;
    }
};

class DGWindowedFrame : public tsltest::WindowedTest {
protected:
    // A palette of that grow type, shown in its window.
    int16_t OpenGrowing(int16_t growType, int16_t minWidth = 0, int16_t minHeight = 0)
    {
        const int16_t growing = DGCreateBlankDockablePalette(400, 300, growType, 0, 0, 0, &Grows::Callback,
                                                             reinterpret_cast<DGUserData>(&grows), {});
        DGSetDialogClientMinSize(growing, minWidth, minHeight);
        DGShowModelessDialog(growing, 0);
        dg::WaitForPerson();
        return growing;
    }
    ::Window XWindow(int16_t dialog) const { return win::XWindowOf(DGGetDialogWindow(dialog)); }
    // The rounds of the mode go on until the condition holds (or long after it should have).
    static bool RoundsUntil(const std::function<bool()>& condition)
    {
        for (int round = 0; round < 400; ++round) {
            dg::WaitForPerson();
            if (condition()) return true;
        }
        return false;
    }
    // The window's place and size as the server has them, as a manager reads them.
    bool ServerFrameIs(::Window of, int x, int y, int width, int height)
    {
        ::Window root = 0;
        int serverX = 0, serverY = 0;
        unsigned serverWidth = 0, serverHeight = 0, border = 0, depth = 0;
        return XGetGeometry(Screen(), of, &root, &serverX, &serverY, &serverWidth, &serverHeight, &border, &depth) &&
               serverX == x && serverY == y && static_cast<int>(serverWidth) == width &&
               static_cast<int>(serverHeight) == height;
    }
    Grows grows;
};

TEST_F(DGWindowedFrame, AResizedWindowResizesAGrowableDialogDownToItsMinimumAndNoOtherDialog)
{
    constexpr uint32_t kDialogFace = 0xF0F0F0;
    constexpr int kUnbounded = 32767;
    constexpr int kPersonX = 30, kPersonY = 40;  // where the person puts the window as they size it
    const struct {
        const char* what;
        int16_t growType;
        int personWidth, personHeight;
        int width, height;  // the dialog's and its window's afterwards
        std::vector<std::string> heard;
        int minWidth, minHeight, maxWidth, maxHeight;  // the window's size hints
    } cases[] = {
        {"grows both ways",
         3,
         500,
         350,
         500,
         350,
         {"grow 0 0 0", "grow 1 100 50", "grow 2 0 0"},
         200,
         150,
         kUnbounded,
         kUnbounded},
        {"grows in width only",
         1,
         500,
         350,
         500,
         300,
         {"grow 0 0 0", "grow 1 100 0", "grow 2 0 0"},
         200,
         300,
         kUnbounded,
         300},
        {"made smaller than its minimum",
         3,
         100,
         100,
         200,
         150,
         {"grow 0 0 0", "grow 1 -200 -150", "grow 2 0 0"},
         200,
         150,
         kUnbounded,
         kUnbounded},
        {"does not grow", 0, 500, 350, 400, 300, {}, 400, 300, 400, 300},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        grows.lines.clear();
        const int16_t growing = OpenGrowing(each.growType, 200, 150);
        const ::Window xWindow = XWindow(growing);
        ASSERT_NE(xWindow, 0u);

        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(Screen(), xWindow, &hints, &supplied));
        EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
        EXPECT_EQ(std::vector<int>({hints.min_width, hints.min_height, hints.max_width, hints.max_height}),
                  std::vector<int>({each.minWidth, each.minHeight, each.maxWidth, each.maxHeight}));

        XMoveResizeWindow(Screen(), xWindow, kPersonX, kPersonY, static_cast<unsigned>(each.personWidth),
                          static_cast<unsigned>(each.personHeight));
        XSync(Screen(), False);
        EXPECT_TRUE(RoundsUntil([&] {
            int16_t width = 0, height = 0;
            DGGetDialogClientSize(growing, &width, &height);
            return width == each.width && height == each.height &&
                   ServerFrameIs(xWindow, kPersonX, kPersonY, each.width, each.height) &&
                   Pixel(DGGetDialogWindow(growing), each.width - 2, each.height - 2) == kDialogFace;
        })) << "the dialog, its window and its picture take the size, and the window stays where it was put";
        EXPECT_EQ(grows.lines, each.heard);
        DGModelessClose(growing);
    }
}

TEST_F(DGWindowedFrame, AMovedWindowIsWhereTheDialogSaysItIsAndADialogGivenAPlaceMovesItsWindow)
{
    const int16_t first = OpenGrowing(3);
    const int16_t second = OpenGrowing(3);
    int16_t left = -1, top = -1;
    DGGetDialogFramePosition(second, &left, &top);
    EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({408, 0})) << "the place it opened at, beside the first";

    const struct {
        const char* what;
        bool synthetic;  // a reparenting manager's notice of where the window lies on the screen
        int x, y;
    } cases[] = {
        {"moved by the manager", false, 140, 90},
        {"a reparenting manager's notice", true, 260, 120},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const ::Window xWindow = XWindow(first);
        if (each.synthetic) {
            XEvent notice{};
            notice.xconfigure.type = ConfigureNotify;
            notice.xconfigure.event = xWindow;
            notice.xconfigure.window = xWindow;
            notice.xconfigure.x = each.x;
            notice.xconfigure.y = each.y;
            notice.xconfigure.width = 400;
            notice.xconfigure.height = 300;
            XSendEvent(Screen(), xWindow, False, StructureNotifyMask, &notice);
        } else {
            XMoveWindow(Screen(), xWindow, each.x, each.y);
        }
        XSync(Screen(), False);
        EXPECT_TRUE(RoundsUntil([&] {
            DGGetDialogFramePosition(first, &left, &top);
            return left == each.x && top == each.y;
        }));
        DGGetDialogClientPosition(first, &left, &top);
        EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({each.x, each.y}));
        EXPECT_TRUE(grows.lines.empty()) << "a move is no resize";
    }

    // The add-on gives the shown palette a place of its own: the window goes there.
    DGSetDialogFramePosition(first, 333, 222);
    EXPECT_TRUE(RoundsUntil([&] { return ServerFrameIs(XWindow(first), 333, 222, 400, 300); }));
    DGGetDialogFramePosition(first, &left, &top);
    EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({333, 222})) << "and stays there";
}

}  // namespace
