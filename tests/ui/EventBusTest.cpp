// The named-event bus over open dialogs: one shared event per post, the skip and replace
// modes, delivery in posting order at idle time, reference counts across dialogs, and
// posting from several threads while dialogs open and close.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "platform/gs/MemoryHandles.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using tsltest::RecordingPage;

class EventBus : public tsltest::UITest {
protected:
    // A palette showing a recording page; its events go to `record`.
    static UIDialog* OpenPalette(const std::string& guid, std::vector<std::string>& record)
    {
        return UIDialog::OpenPage(std::make_unique<RecordingPage>(guid, &record), 200, 100, guid, false, nullptr, 0, 0,
                                  0);
    }
};

TEST_F(EventBus, ModesSkipOrReplaceOnlyWhereAnEqualEventWaits)
{
    std::vector<std::string> a, b;
    UIDialog* first = OpenPalette("{A}", a);
    UIDialog* second = OpenPalette("{B}", b);
    UIContext& context = UIContext::Get();
    int sender = 0, data = 0;
    context.PostEvent("x", &sender, nullptr, false, 0);
    context.DispatchEvents(second);                      // only the first dialog still holds "x"
    context.PostEvent("x", &sender, nullptr, false, 1);  // skipped in the first, queued in the second
    context.PostEvent("x", nullptr, nullptr, false, 1);  // another sender: not equal
    context.PostEvent("x", &sender, &data, false, 1);    // other data: not equal
    context.PostEvent("y", nullptr, nullptr, false, 0);
    context.PostEvent("x", &sender, nullptr, false, 2);  // the waiting one moves to the end
    context.DispatchAllEvents();
    EXPECT_EQ(a, (std::vector<std::string>{"x", "x", "y", "x"}));
    EXPECT_EQ(b, (std::vector<std::string>{"x", "x", "x", "y", "x"}));
    (void)first;
}

TEST_F(EventBus, EventsArriveInPostingOrderAtIdleAndThosePostedWhileDeliveringWait)
{
    std::vector<std::string> record;
    OpenPalette("{A}", record);
    UIContext::Get().PostEvent("first");
    UIContext::Get().PostEvent("repost");  // its receiver posts "reposted"
    UIContext::Get().PostEvent("third");
    EXPECT_TRUE(record.empty());  // nothing before the idle message
    dg::SendIdleToAll();
    EXPECT_EQ(record, (std::vector<std::string>{"first", "repost", "third"}));
    dg::SendIdleToAll();
    EXPECT_EQ(record.back(), "reposted");
}

TEST_F(EventBus, ADialogThatClosesWithEventsQueuedReleasesItsReferencesAndTheOthersStillReceive)
{
    std::vector<std::string> a, b;
    UIDialog* closing = OpenPalette("{A}", a);
    UIDialog* staying = OpenPalette("{B}", b);
    int32_t countAtDelivery = -1;
    struct CountingPage : RecordingPage {
        int32_t* count;
        explicit CountingPage(int32_t* c) : RecordingPage("counting"), count(c) {}
        void OnMessage(const archiCad::ui::UIEvent& event) override
        {
            if (event.name == "shared") *count = event.refCount;
        }
    };
    UIDialog* counting =
        UIDialog::OpenPage(std::make_unique<CountingPage>(&countAtDelivery), 100, 100, "{C}", false, nullptr, 0, 0, 0);
    UIContext::Get().PostEvent("shared", nullptr, BMAllocatePtr(32, 0, 0), true, 0);
    closing->Close();  // three queues held it; one lets go
    UIContext::Get().DispatchEvents(staying);
    EXPECT_EQ(b, std::vector<std::string>{"shared"});
    UIContext::Get().DispatchEvents(counting);
    EXPECT_EQ(countAtDelivery, 1);  // the last holder: its release frees the data
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 2u);
}

TEST_F(EventBus, WithNoDialogOpenAnEventIsFreedAtOnceWithItsData)
{
    ASSERT_EQ(UIContext::Get().OpenDialogCount(), 0u);
    UIContext::Get().PostEvent("nobody", nullptr, BMAllocatePtr(64, 0, 0), true, 0);  // a leak check would see it
    std::vector<std::string> record;
    OpenPalette("{A}", record);
    dg::SendIdleToAll();
    EXPECT_TRUE(record.empty());  // not kept for a later dialog
}

// Counts its live objects, so that a test sees its destructor run.
struct Owned {
    static inline int alive = 0;
    std::string payload = "menu";
    Owned() { ++alive; }
    ~Owned() { --alive; }
};

TEST_F(EventBus, AnOwnedObjectIsDestroyedWhenItsEventIsReleased)
{
    struct Case {
        const char* what;
        int dialogs;       // open palettes while posting
        bool closeQueued;  // close them with the event still queued instead of delivering it
    } cases[] = {
        {"delivered to two dialogs", 2, false},
        {"its dialog closes with it queued", 1, true},
        {"no dialog open", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Owned::alive, 0);
        std::vector<std::string> record;
        std::vector<UIDialog*> dialogs;
        for (int i = 0; i < c.dialogs; ++i) dialogs.push_back(OpenPalette("{O" + std::to_string(i) + "}", record));
        UIContext::Get().PostOwnedEvent("owned", nullptr, std::make_unique<Owned>(), 0);
        EXPECT_EQ(Owned::alive, c.dialogs > 0 ? 1 : 0);
        if (c.closeQueued) {
            for (UIDialog* dialog : dialogs) dialog->Close();
        } else if (!dialogs.empty()) {
            UIContext::Get().DispatchEvents(dialogs.front());
            EXPECT_EQ(Owned::alive, c.dialogs > 1 ? 1 : 0);  // the other queue still holds it
            UIContext::Get().DispatchAllEvents();
        }
        EXPECT_EQ(Owned::alive, 0);
        EXPECT_EQ(record.size(), c.closeQueued ? 0u : static_cast<size_t>(c.dialogs));
        UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(EventBus, ThreadsPostingInEveryModeWhileDialogsOpenAndCloseKeepEachThreadsOrder)
{
    constexpr int kThreads = 4, kPosts = 400;
    std::vector<std::string> steady;
    // The steady dialog records every "seq" event with its thread and number.
    struct SequencePage : RecordingPage {
        std::map<uintptr_t, std::vector<intptr_t>>* seen;
        explicit SequencePage(std::map<uintptr_t, std::vector<intptr_t>>* s) : RecordingPage("seq"), seen(s) {}
        void OnMessage(const archiCad::ui::UIEvent& event) override
        {
            if (event.name == "seq")
                (*seen)[reinterpret_cast<uintptr_t>(event.sender)].push_back(reinterpret_cast<intptr_t>(event.data));
        }
    };
    std::map<uintptr_t, std::vector<intptr_t>> seen;
    UIDialog* dialog =
        UIDialog::OpenPage(std::make_unique<SequencePage>(&seen), 100, 100, "{S}", false, nullptr, 0, 0, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            auto* sender = reinterpret_cast<void*>(static_cast<uintptr_t>(t + 1));
            for (int i = 0; i < kPosts; ++i) {
                UIContext::Get().PostEvent("seq", sender, reinterpret_cast<void*>(static_cast<intptr_t>(i)), false, 0);
                UIContext::Get().PostEvent("burst", sender, nullptr, false, 1 + i % 2);
                UIContext::Get().PostEvent("owned", nullptr, BMAllocatePtr(8, 0, 0), true, i % 3);
            }
        });
    go = true;
    std::vector<std::string> churn;
    for (int round = 0; round < 50; ++round) {
        UIDialog* passing = OpenPalette("{P}", churn);
        UIContext::Get().DispatchEvents(dialog);
        passing->Close();  // often with events queued
    }
    for (std::thread& thread : threads) thread.join();
    UIContext::Get().DispatchEvents(dialog);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads));
    for (const auto& [sender, numbers] : seen) {
        ASSERT_EQ(numbers.size(), static_cast<size_t>(kPosts)) << sender;
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(numbers[static_cast<size_t>(i)], i) << sender;
    }
}

}  // namespace
