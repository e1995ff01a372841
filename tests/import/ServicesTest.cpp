// The services of the shell and the UI context that the import uses: the debug level
// file, the error report alert and the event queue.
#include <gtest/gtest.h>

#include "platform/dg/DGAlert.h"
#include "../foundation/TempFolder.h"
#include "ImportFixture.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/services/DeveloperSwitches.h"
#include "Src/services/ErrorReport.h"
#include "platform/host/AddOnInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/win/WinShell.h"

namespace {

// Reads small level files, raises error alerts and posts UI events, then checks the level
// returned, the recorded alerts and shell requests, and the order of the waiting events. The alert
// and event tests work on shared singletons, so they first take away what earlier code recorded.
// Alert answers have to be queued before the call that shows the alert.
TEST(DebugLevelFile, LastMatchingLineCountsWithItsLowByteCappedAtFour)
{
    // The number is cut to its low byte before the cap: 258 is 0x102 and gives 2, 256 gives 0, and
    // -1 becomes 255, which the cap lowers to 4. Reading stops at the first character that is no
    // digit, so "2x" counts as 2.
    struct Case {
        const char* text;
        uint8_t level;
    } cases[] = {
        {"level=1\r\nlevel=3\r\n", 3},
        {"level = 2\r\n", 0},  // blanks around "=" do not match
        {"level=7", 4},
        {"level=-1", 4},
        {"level=256", 0},
        {"level=258", 2},
        {"  level=  2x  ", 2},
        {"level=", 0},
        {"Level=2\r\nsomething else", 0},
        {"", 0},
    };
    tsltest::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.WriteBytes("level", c.text);
        EXPECT_EQ(ReadDebugLevelFile(folder.Path("level")), c.level);
    }
    // A missing file gives the same 0 as a file without a matching line.
    EXPECT_EQ(ReadDebugLevelFile(folder.Path("missing")), 0);
}

class Services : public tsltest::ImportTest {};

TEST_F(Services, ErrorReportShowsTheErrorAlertAndContactUsOpensTheContactPage)
{
    win::TakeShellRequests();
    // Answers count buttons from 1, while the recorded button array starts at 0: answer 1 is "OK",
    // answer 2 is "Contact us".
    host::StandInHost::Get().QueueAlertAnswer(1);
    ShowErrorReport("Something failed", "The detail");
    host::StandInHost::Get().QueueAlertAnswer(2);
    ShowErrorReport("Again", "");

    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].kind, DG_ERROR);
    EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
    EXPECT_EQ(alerts[0].largeText, "Something failed");
    const std::string hint = "In case of trouble please contact us via e-mail.\nClick on the \"Contact us\" button to "
                             "go to our contact form.";
    EXPECT_EQ(alerts[0].smallText, "The detail\n\n" + hint);
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(alerts[0].buttons[1], "Contact us");
    EXPECT_EQ(alerts[0].buttons[2], "");
    // With an empty detail the hint stands alone, without the blank line that otherwise separates
    // the two.
    EXPECT_EQ(alerts[1].smallText, hint);

    const auto requests = win::TakeShellRequests();
    ASSERT_EQ(requests.size(), 1u);  // only after "Contact us"
    EXPECT_NE(requests[0].file.find("contact"), std::string::npos);
}

TEST_F(Services, PostedEventsQueueByModeAndOwnedDataIsFreedWithThem)
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.TakeRecordedEvents();
    int sender = 0;
    context.PostEvent("sceneA_changed", nullptr, nullptr, false, 0);
    context.PostEvent("sceneA_changed", nullptr, nullptr, false, 0);  // mode 0 always queues
    context.PostEvent("pageResized", &sender, nullptr, false, 1);
    context.PostEvent("pageResized", &sender, nullptr, false, 1);     // equal one waits: skipped
    context.PostEvent("camera_fitToAll", nullptr, nullptr, false, 0);
    context.PostEvent("pageResized", &sender, nullptr, false, 2);     // moved to the end
    // The true passes ownership of the block along with the event, so the test must not free it.
    context.PostEvent("item_texture_changed", nullptr, BMAllocatePtr(16, 0, 0), true, 0);

    std::vector<std::string> names;
    for (const archiCad::ui::PostedEvent& event : context.TakeRecordedEvents()) names.push_back(event.name);
    // Seven posts leave five events: the second pageResized was skipped, and the third replaced
    // the waiting one behind camera_fitToAll.
    EXPECT_EQ(names, (std::vector<std::string>{"sceneA_changed", "sceneA_changed", "camera_fitToAll", "pageResized",
                                               "item_texture_changed"}));
    EXPECT_TRUE(context.TakeRecordedEvents().empty());
}

}  // namespace
