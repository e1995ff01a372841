// The scripted user's hand on a dialog's window: its click and key lines are read with their
// errors, and what they do reaches the dialog's window as the window layer's own mouse and
// key input, with the window brought to the front by the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/gs/UniString.h"
#include "platform/win/WinDesktop.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindowMessages.h"

namespace {

int16_t Ignore(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

class DGScriptedWindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &Ignore, 0, {});
        DGSetDialogTitle(palette, GS::UniString::FromUtf8("Palette"));
        DGShowModelessDialog(palette, 0);
        window = DGGetDialogWindow(palette);
        Input();  // what showing it queued
    }
    void TearDown() override { dg::Reset(); }
    // Carries out the line, as the host program does between its commands.
    bool Perform(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        EXPECT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        return dg::PerformUserAction(action, 0);
    }
    // The mouse and key messages waiting for the palette's window, taken out; the others
    // (its paint message, which stays until it is painted) go to the window.
    std::vector<std::string> Input() const
    {
        std::vector<std::string> seen;
        win::MSG message{};
        while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
            const std::string point = " " + std::to_string(win::GET_X_LPARAM(message.lParam)) + "," +
                                      std::to_string(win::GET_Y_LPARAM(message.lParam));
            const std::string key = std::to_string(message.wParam);
            if (message.hwnd != window) {
                win::DispatchMessageW(&message);
                continue;
            }
            switch (message.message) {
            case win::WM_MOUSEMOVE: seen.push_back("move" + point); break;
            case win::WM_LBUTTONDOWN: seen.push_back("down" + point); break;
            case win::WM_LBUTTONUP: seen.push_back("up" + point); break;
            case win::WM_KEYDOWN: seen.push_back("key down " + key); break;
            case win::WM_KEYUP: seen.push_back("key up " + key); break;
            default: win::DispatchMessageW(&message); break;
            }
        }
        return seen;
    }
    int16_t palette = 0;
    win::HWND window = nullptr;
};

TEST_F(DGScriptedWindowInput, AClickAndKeysReachTheDialogsWindowAsItsOwnInput)
{
    const struct {
        const char* line;
        std::vector<std::string> input;
    } cases[] = {
        {"clickat 12 34 in Palette", {"move 12,34", "down 12,34", "up 12,34"}},
        {"clickat 0 0", {"move 0,0", "down 0,0", "up 0,0"}},  // the front dialog
        {"keyat down in Palette", {"key down 40", "key up 40"}},
        {"keyat esc", {"key down 27", "key up 27"}},
        {"keyat space", {"key down 32", "key up 32"}},
        {"keyat x", {"key down 88", "key up 88"}},
        {"keyat 7", {"key down 55", "key up 55"}},
        {"keyat ctrl+c", {"key down 17", "key down 67", "key up 67", "key up 17"}},
        {"keyat ctrl+shift+v", {"key down 17", "key down 16", "key down 86", "key up 86", "key up 16", "key up 17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(Perform(c.line));
        EXPECT_EQ(Input(), c.input);
    }
    EXPECT_EQ(win::GetForegroundWindow(), window) << "a click brings the window to the front";
}

TEST_F(DGScriptedWindowInput, ALineNamingNoOpenDialogDoesNothing)
{
    EXPECT_FALSE(Perform("clickat 5 5 in Elsewhere"));
    EXPECT_FALSE(Perform("keyat left in Elsewhere"));
    EXPECT_TRUE(Input().empty());
}

TEST_F(DGScriptedWindowInput, BadLinesAreRefusedWithTheirReason)
{
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"clickat", "needs a point"},
        {"clickat 5", "needs a point"},
        {"clickat -1 4", "needs a point"},
        {"clickat 4 y in Palette", "needs a point"},
        {"keyat", "needs a letter"},
        {"keyat +", "needs a letter"},
        {"keyat ab in Palette", "needs a letter"},
        {"keyat ctrl+", "needs a letter"},
    };
    for (const auto& c : cases) {
        dg::UserAction action;
        std::string error;
        EXPECT_FALSE(dg::ParseUserAction(c.line, action, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
    }
}

}  // namespace
