// The UI context as the lower layers reach it: the error report alert through the
// installed user interface, and the event queue.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/ErrorReport.h"
#include "platform/dg/DGAlert.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/win/WinShell.h"
#include "tests/common/StandInHostFixture.h"

namespace {

// The test program installs the UI context as the add-on does at start.
using UIContextServices = tsltest::StandInHostTest;

TEST_F(UIContextServices, ErrorReportShowsTheErrorAlertAndContactUsOpensTheContactPage)
{
    win::TakeShellRequests();
    host::StandInHost::Get().QueueAlertAnswer(1);
    tutil::ShowErrorReport("Something failed", "The detail");
    host::StandInHost::Get().QueueAlertAnswer(2);
    tutil::ShowErrorReport("Again", "");

    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].kind, DG_ERROR);
    EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
    EXPECT_EQ(alerts[0].largeText, "Something failed");
    const std::string hint =
        "In case of trouble please contact us via e-mail.\nClick on the \"Contact us\" button to "
        "go to our contact form.";
    EXPECT_EQ(alerts[0].smallText, "The detail\n\n" + hint);
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(alerts[0].buttons[1], "Contact us");
    EXPECT_EQ(alerts[0].buttons[2], "");
    EXPECT_EQ(alerts[1].smallText, hint);

    const auto requests = win::TakeShellRequests();
    ASSERT_EQ(requests.size(), 1u);  // only after "Contact us"
    EXPECT_NE(requests[0].file.find("contact"), std::string::npos);
}

TEST_F(UIContextServices, PostedEventsQueueByModeAndOwnedDataIsFreedWithThem)
{
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.TakeRecordedEvents();
    int sender = 0;
    context.PostEvent("sceneA_changed", nullptr, nullptr, false, 0);
    context.PostEvent("sceneA_changed", nullptr, nullptr, false, 0);  // mode 0 always queues
    context.PostEvent("pageResized", &sender, nullptr, false, 1);
    context.PostEvent("pageResized", &sender, nullptr, false, 1);  // equal one waits: skipped
    context.PostEvent("camera_fitToAll", nullptr, nullptr, false, 0);
    context.PostEvent("pageResized", &sender, nullptr, false, 2);  // moved to the end
    context.PostEvent("item_texture_changed", nullptr, BMAllocatePtr(16, 0, 0), true, 0);

    std::vector<std::string> names;
    for (const archiCad::ui::PostedEvent& event : context.TakeRecordedEvents()) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"sceneA_changed", "sceneA_changed", "camera_fitToAll", "pageResized",
                                               "item_texture_changed"}));
    EXPECT_TRUE(context.TakeRecordedEvents().empty());
}

}  // namespace
