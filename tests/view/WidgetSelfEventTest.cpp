// "widget_self": the 16-byte record the event owns, its delivery to the widget on the UI
// thread's side, and events whose widget is gone by then.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "platform/gs/MemoryHandles.h"
#include "tests/view/QueuedEvents.h"
#include "tests/view/TestWidget.h"
#include "view/WidgetSelfEvent.h"

namespace {

using tsltest::TestWidget;

int page;  // stands for the view's page: only its address is used

class WidgetSelfEvents : public ::testing::Test {
protected:
    // Registers the widgets in a frame of a view whose page is `page`.
    void Register(const std::vector<TestWidget*>& widgets)
    {
        registry.StartFrame(nullptr, &page, 1, false, true);
        for (TestWidget* widget : widgets) registry.Add(*widget);
    }
    tsltest::QueuedEvents ui;
    tegl::WidgetRegistry registry;
};

TEST_F(WidgetSelfEvents, TheEventOwnsASixteenByteRecordAndCallsTheWidgetBack)
{
    TestWidget widget(1, 0x200);
    Register({&widget});
    ASSERT_TRUE(widget.PostSelfEvent(0x1122334455667788u));
    ASSERT_EQ(ui.events.size(), 1u);
    const tsltest::QueuedEvents::Event& event = ui.events[0];
    EXPECT_EQ(event.name, "widget_self");
    EXPECT_EQ(event.sender, &page);
    EXPECT_TRUE(event.ownsData);
    EXPECT_EQ(event.mode, 0);
    tegl::WidgetSelfEvent record{};
    std::memcpy(&record, event.data, sizeof record);
    EXPECT_EQ(record.widget, widget.Handle());
    EXPECT_EQ(record.value, 0x1122334455667788u);
    EXPECT_TRUE(widget.selfEvents.empty());  // nothing happens before the page handles it

    EXPECT_TRUE(tegl::DeliverWidgetSelfEvent(event.data));
    EXPECT_EQ(widget.selfEvents, std::vector<uint64_t>{0x1122334455667788u});
}

TEST_F(WidgetSelfEvents, AnEventForAWidgetThatIsGoneIsDropped)
{
    auto widget = std::make_unique<TestWidget>(1, 0x200);
    Register({widget.get()});
    ASSERT_TRUE(widget->PostSelfEvent(5));
    const tegl::WidgetHandle gone = widget->Handle();
    // The view closes while the event waits; a new widget may even take the same address.
    widget.reset();
    widget = std::make_unique<TestWidget>(1, 0x200);
    EXPECT_NE(widget->Handle(), gone);
    EXPECT_FALSE(tegl::DeliverWidgetSelfEvent(ui.events[0].data));
    EXPECT_TRUE(widget->selfEvents.empty());
    EXPECT_FALSE(tegl::DeliverWidgetSelfEvent(nullptr));
}

TEST_F(WidgetSelfEvents, AWidgetValueArrivesAsItsAddressOnlyWhileItLives)
{
    TestWidget owner(0, 0x200);
    auto button = std::make_unique<TestWidget>(1, 0x200);
    Register({&owner, button.get()});
    ASSERT_TRUE(owner.PostSelfEventAbout(*button));
    ASSERT_TRUE(owner.PostSelfEventAbout(*button));
    EXPECT_TRUE(tegl::DeliverWidgetSelfEvent(ui.events[0].data));
    ASSERT_EQ(owner.selfEvents.size(), 1u);
    EXPECT_EQ(owner.selfEvents[0], reinterpret_cast<uintptr_t>(button.get()));

    button.reset();
    EXPECT_FALSE(tegl::DeliverWidgetSelfEvent(ui.events[1].data));
    EXPECT_EQ(owner.selfEvents.size(), 1u);
}

TEST_F(WidgetSelfEvents, AWidgetNotYetRegisteredInAViewPostsNothing)
{
    TestWidget widget(1, 0x200);
    EXPECT_FALSE(widget.PostSelfEvent(1));
    registry.StartFrame(nullptr, nullptr, 1, false, true);  // a view without a page
    registry.Add(widget);
    EXPECT_FALSE(widget.PostSelfEvent(1));
    EXPECT_TRUE(ui.events.empty());
}

TEST(WidgetSelfEventBus, TheUIContextTakesTheRecordAndTheSilentStandInFreesIt)
{
    TestWidget widget(1, 0x200);
    tegl::WidgetRegistry registry;
    registry.StartFrame(nullptr, &page, 1, false, true);
    registry.Add(widget);

    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    context.RecordEvents(true);  // no dialog is open to take the event
    tutil::InstallUserInterface(&context);
    EXPECT_TRUE(widget.PostSelfEvent(3));
    tutil::InstallUserInterface(nullptr);
    const std::vector<archiCad::ui::PostedEvent> posted = context.TakeRecordedEvents();  // frees the record
    context.RecordEvents(false);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "widget_self");
    EXPECT_EQ(posted[0].sender, &page);

    // No user interface installed: the event goes nowhere and its record is freed.
    EXPECT_TRUE(widget.PostSelfEvent(4));
    EXPECT_TRUE(widget.selfEvents.empty());
}

}  // namespace
