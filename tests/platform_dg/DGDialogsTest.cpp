// The stand-in dialog manager: items in append order with their state and the call log,
// modal dialogs run by the scripted user, palettes and tab pages, and the system dialog
// windows of alerts and choosers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/dg/DGAlert.h"
#include "platform/dg/DGColorDialog.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGFileDialogs.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGUserAnswers.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"

namespace {

// What a dialog's callback was sent: "<message> <dialog> <item>".
struct Recorder {
    // Kept in arrival order. Idle lines carry only the dialog id, and grow and splitter lines have
    // their extra data appended.
    std::vector<std::string> messages;
    int16_t endOnClick = 0;  // a click on this item ends a modal dialog with its number
    bool closeFromIdle = false;
    // Set to -1 before the dialog is created, this asks the init branch to build a tab page, and
    // it then holds that page's id. At 0 no tab page is built.
    int16_t tabPage = 0;

    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data)
    {
        // The tests pass the Recorder's address as user data, so the recorder must outlive its
        // dialog: the close message is still written through this pointer.
        auto* self = reinterpret_cast<Recorder*>(userData);
        if (message == DG_MSG_NULL) {
            // A run of idle messages is stored as one line, so expectations don't depend on how
            // often the loop idles. rfind with position 0 tests the prefix only, so a line such as
            // "13 ..." doesn't count as idle.
            if (self->messages.empty() || self->messages.back().rfind("0 ", 0) != 0)
                self->messages.push_back("0 " + std::to_string(dialogId));
            return 0;
        }
        std::string line = std::to_string(message) + " " + std::to_string(dialogId) + " " + std::to_string(item);
        // What data points to depends on the message, so it is cast only after the message has
        // been checked.
        if (message == DG_MSG_GROW) {
            const auto* grow = reinterpret_cast<const DGGrowMsgData*>(data);
            line += " phase " + std::to_string(grow->phase) + " " + std::to_string(grow->hGrow) + " " +
                    std::to_string(grow->vGrow);
        }
        if (message == DG_MSG_SPLITTER)
            line += " at " + std::to_string(reinterpret_cast<const DGSplitterMsgData*>(data)->position);
        self->messages.push_back(line);
        // The item numbers 1 and 2 below are literals that rely on the dialog being empty at init:
        // the button is appended first, the edit second. Another item appended before them would
        // shift the numbers used throughout the tests.
        if (message == DG_MSG_INIT) {
            DGEnableMessage(dialogId, 0, DG_MSG_NULL, true);
            DGAppendDialogItem(dialogId, DG_ITM_BUTTON, 7, 0, 10, 10, 60, 24);
            DGSetItemText(dialogId, 1, GS::UniString::FromUtf8("OK"));
            DGShowItem(dialogId, 1);
            DGAppendDialogItem(dialogId, DG_ITM_EDITTEXT, DG_ET_REAL, 0, 10, 40, 100, 18);
            // Gives the limit the typing test relies on: 42.5 typed into item 2 reads back as 10.
            DGSetItemMaxDouble(dialogId, 2, 10.0);
            DGShowItem(dialogId, 2);
            if (self->tabPage == -1) {
                const int16_t tabs = DGAppendDialogItem(dialogId, DG_ITM_TABCONTROL, 0, 0, 0, 70, 200, 100);
                // The page is a dialog of its own with its own item count, so its button is item 1
                // again. Storing the id replaces the -1, so a further init message wouldn't build
                // a second page.
                self->tabPage = DGCreateTabPage(dialogId, tabs, 200, 100);
                DGAppendDialogItem(self->tabPage, DG_ITM_BUTTON, 7, 0, 5, 5, 60, 24);
                DGSetItemText(self->tabPage, 1, GS::UniString::FromUtf8("Inner"));
                DGShowItem(self->tabPage, 1);
            }
        }
        // A nonzero return ends a modal dialog and becomes its result. Item -1 is the close box.
        // With endOnClick left at 0, no button ends the dialog, as a match on 0 would return 0
        // anyway.
        if (message == DG_MSG_CLICK && (item == self->endOnClick || item == -1)) return item;
        return 0;
    }
};

// Dialogs, queued actions and the call log are state outside the fixture, so it is reset on both
// sides of a test.
class DGDialogs : public ::testing::Test {
protected:
    void SetUp() override { dg::Reset(); }
    void TearDown() override
    {
        dg::Reset();
        // Done here and not in the test that turns the manual clock on, so it also happens when an
        // ASSERT leaves that test early.
        win::SetManualClockMode(false);
    }
    static void Queue(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        // ASSERT_TRUE needs a function returning void. On a failure it leaves only Queue: the line
        // isn't queued, but the calling test goes on.
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
    }
};

TEST_F(DGDialogs, ItemsCountFromOneAndRemovingFromAnIdKeepsTheOnesBefore)
{
    Recorder recorder;
    const int16_t id = DGCreateBlankDockablePalette(300, 200, 0, 4, 0, 0, &Recorder::Callback,
                                                    reinterpret_cast<DGUserData>(&recorder), {});
    ASSERT_TRUE(DGIsDialogOpen(id));
    EXPECT_EQ(recorder.messages.front(), "1 " + std::to_string(id) + " 0");  // init inside the create call
    // The init callback has already appended two items, so this one is the third. Its negative
    // position doesn't keep it from being added.
    EXPECT_EQ(DGAppendDialogItem(id, DG_ITM_STATICTEXT, 0, 0, -100, -100, 50, 18), 3);
    // Removes item 2 and the ones after it, here 2 and 3, so the next append gets number 2 again
    // while item 1 keeps its text.
    DGRemoveDialogItems(id, 2);
    EXPECT_EQ(DGAppendDialogItem(id, DG_ITM_CHECKBOX, 0, 0, 0, 0, 20, 20), 2);
    EXPECT_EQ(dg::FindItem(id, 2)->type, DG_ITM_CHECKBOX);
    EXPECT_EQ(DGGetItemText(id, 1).ToUtf8(), "OK");
    EXPECT_EQ(DGAppendDialogItem(-5, DG_ITM_BUTTON, 0, 0, 0, 0, 1, 1), 0);  // no such dialog

    // Drops the entries made so far, so the comparison below sees just the calls from here on. The
    // two DGGetItemRect calls must leave no entry there.
    dg::TakeCallLog();
    const DGRect before = DGGetItemRect(id, 1);
    // Moves by (5, -5) and then grows by (10, 0): left shifts by 5, right by 5 + 10 = 15, and top
    // and bottom both by -5.
    DGMoveGrowItem(id, 1, 5, -5, 10, 0);
    const DGRect after = DGGetItemRect(id, 1);
    EXPECT_EQ(after.left, before.left + 5);
    EXPECT_EQ(after.top, before.top - 5);
    EXPECT_EQ(after.right, before.right + 15);
    EXPECT_EQ(after.bottom, before.bottom - 5);
    DGSetItemValDouble(id, 1, 3.5);
    EXPECT_EQ(dg::TakeCallLog(), (std::vector<std::string>{"MoveGrowItem " + std::to_string(id) + " 1 5 -5 10 0",
                                                           "SetItemValue " + std::to_string(id) + " 1 3.5"}));

    DGModelessClose(id);  // close is synchronous
    EXPECT_FALSE(DGIsDialogOpen(id));
    // The recorder must already hold the close message when DGModelessClose returns, because
    // nothing runs the message loop in between.
    EXPECT_EQ(recorder.messages.back(), "3 " + std::to_string(id) + " 0");
}

TEST_F(DGDialogs, TheScriptedUserRunsAModalDialogUntilAButtonEndsIt)
{
    Recorder recorder;
    recorder.endOnClick = 1;
    // The whole script is queued first, because the modal call below returns only once the dialog
    // has ended.
    Queue("type 2 42.5");
    Queue("resize 20 -10");
    Queue("click OK");
    const int16_t result =
        DGBlankModalDialog(200, 100, 3, 0, 0, &Recorder::Callback, reinterpret_cast<DGUserData>(&recorder));
    EXPECT_EQ(result, 1);
    ASSERT_GE(recorder.messages.size(), 4u);
    // The id isn't returned by a modal call, so it is cut out of the init line "1 <id> 0". Two
    // characters go at each end: "1 12 0" has 6, and substr(2, 2) leaves "12".
    const std::string id = recorder.messages.front().substr(2, recorder.messages.front().size() - 4);
    // Each action is preceded by idling. One resize arrives as three grow messages, of which only
    // phase 1 carries the distance. No idle line follows the click, since its nonzero answer ends
    // the dialog.
    const std::vector<std::string> expected{"1 " + id + " 0",
                                            "0 " + id,
                                            "6 " + id + " 2",
                                            "0 " + id,
                                            "13 " + id + " 0 phase 0 0 0",
                                            "13 " + id + " 0 phase 1 20 -10",
                                            "13 " + id + " 0 phase 2 0 0",
                                            "0 " + id,
                                            "4 " + id + " 1",
                                            "3 " + id + " 0"};
    EXPECT_EQ(recorder.messages, expected);
    EXPECT_FALSE(dg::HasUserActions());
}

TEST_F(DGDialogs, ANumberEditKeepsItsLimitsAndTypingReachesIt)
{
    Recorder recorder;
    recorder.endOnClick = 1;
    double seen = 0.0;
    // A member function of a local struct can't use the test's automatic variables, so it reaches
    // seen through this static pointer. The pointer is assigned separately because a static's
    // initializer would run only the first time the test is executed.
    static double* seenValue;
    seenValue = &seen;
    struct Reader {
        static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                DGMessageData data)
        {
            // Reads the value while the change message is being handled, as the dialog is gone
            // once the modal call returns. Forwarding to the Recorder afterwards builds the items
            // and lets the click end the dialog.
            if (message == DG_MSG_CHANGE) *seenValue = DGGetItemValDouble(dialogId, item);
            return Recorder::Callback(message, dialogId, item, userData, data);
        }
    };
    Queue("type 2 42.5");  // above the maximum of 10
    Queue("click 1");
    EXPECT_EQ(DGBlankModalDialog(200, 100, 0, 0, 0, &Reader::Callback, reinterpret_cast<DGUserData>(&recorder)), 1);
    EXPECT_EQ(seen, 10.0);
}

TEST_F(DGDialogs, WithoutActionsTheUserClosesTheDialogAndOneThatStaysIsAborted)
{
    Recorder closes;  // answers the close box (-1)
    EXPECT_EQ(DGBlankModalDialog(200, 100, 0, 0, 0, &Recorder::Callback, reinterpret_cast<DGUserData>(&closes)), -1);

    struct Stays {
        // Answers 0 to every message, including the click on the close box, so it never agrees to
        // end.
        static int16_t Callback(int16_t message, int16_t, int16_t, DGUserData, DGMessageData) { return 0 * message; }
    };
    EXPECT_EQ(DGBlankModalDialog(200, 100, 0, 0, 0, &Stays::Callback, 0), 0);  // aborted, not hung
    EXPECT_TRUE(dg::OpenDialogs().empty());
}

TEST_F(DGDialogs, TabPageMessagesReachTheHoldersCallbackWithTheTabPagesId)
{
    Recorder recorder;
    recorder.tabPage = -1;
    const int16_t id = DGCreateBlankDockablePalette(300, 200, 0, 4, 0, 0, &Recorder::Callback,
                                                    reinterpret_cast<DGUserData>(&recorder), {});
    // Shows that init replaced the -1 with a real id.
    ASSERT_GT(recorder.tabPage, 0);
    EXPECT_EQ(dg::TabPagesOf(id), std::vector<int16_t>{recorder.tabPage});
    // The button is found by its text although it sits on the tab page and not directly on the
    // palette.
    Queue("click Inner");
    // A palette has no modal loop of its own, so the queued actions have to be run explicitly.
    dg::RunUserActions();
    // Idle messages come with the holder's id, while the click before them carries the tab page's
    // id.
    EXPECT_EQ(recorder.messages.back(), "0 " + std::to_string(id));
    EXPECT_EQ(recorder.messages[recorder.messages.size() - 2], "4 " + std::to_string(recorder.tabPage) + " 1");
    // Named by its id, the tab page's own item 1 is clicked.
    recorder.messages.clear();
    // Item number 1 exists twice, as "OK" on the palette and as "Inner" on the page. The dialog id
    // decides which one is meant.
    dg::UserAction byId;
    byId.item = 1;
    byId.dialogId = recorder.tabPage;
    dg::QueueUserAction(byId);
    dg::RunUserActions();
    // Guards the index below: with fewer than two messages, size() - 2 would wrap around.
    ASSERT_GE(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[recorder.messages.size() - 2], "4 " + std::to_string(recorder.tabPage) + " 1");
    DGModelessClose(id);
    EXPECT_TRUE(dg::TabPagesOf(id).empty());
}

TEST_F(DGDialogs, AnAlertIsASystemDialogWindowWithItsTitleWhileTimersTickInsideIt)
{
    // Under the manual clock the number of ticks follows from the scripted wait and not from how
    // fast the test runs.
    win::SetManualClockMode(true);
    static int ticks = 0;
    static bool windowSeen = false;
    // The statics survive a repeated run of the test in the same process, so they are set again
    // here.
    ticks = 0;
    windowSeen = false;
    struct Tick {
        static void Proc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
        {
            ++ticks;
            // The lookup has to happen inside the timer procedure, because DGAlert blocks and the
            // window exists only during that call. "#32770" is the window class of Windows
            // dialogs.
            windowSeen = win::FindWindowA("#32770", "Tessaline - INFO") != nullptr;
        }
    };
    // With no window given, the system picks the timer's id, so the returned value is the one to
    // pass to KillTimer.
    const win::UINT_PTR timer = win::SetTimer(nullptr, 0, 100, &Tick::Proc);
    Queue("wait 350");
    DGAlert(DG_INFORMATION, "Tessaline - INFO", "Large", "Small", "OK", "", "");
    win::KillTimer(nullptr, timer);
    // A 100 ms timer over a wait of 350 fires at 100, 200 and 300.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(windowSeen);
    EXPECT_EQ(win::FindWindowA("#32770", "Tessaline - INFO"), nullptr);  // gone with the answer
}

// Dark pixels (text) inside a box of the picture.
int DarkPixels(const dg::Picture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int dark = 0;
    // The box excludes its right and bottom edges. Only the lowest byte of a pixel is tested,
    // which is enough for grey tones: the button border 0xAD and the face 0xF0 both lie above 0x60
    // and aren't counted.
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if ((picture.At(x, y) & 0xFF) < 0x60) ++dark;
    return dark;
}

// What the user's actions inside an alert's loop found: "<kind> <item> <front dialog's title>",
// and the alert's picture and items at the last of them.
struct AlertSeen {
    std::vector<std::string> actions;
    dg::Picture picture;
    std::vector<dg::ItemState> items;

    static void Observe(const dg::UserAction& action)
    {
        const std::vector<int16_t> open = dg::OpenDialogs();
        // The dialog opened last is taken as the front one. With none open the action is still
        // noted, with "-" as its title, but the picture and items stay as they were.
        const dg::DialogState* front = open.empty() ? nullptr : dg::FindDialog(open.back());
        seen.actions.push_back(std::to_string(static_cast<int>(action.kind)) + " " + std::to_string(action.item) + " " +
                               (front ? front->title : "-"));
        if (!front) return;
        // Picture and items are copied now, since the alert no longer exists when DGAlert returns
        // to the test.
        seen.picture = dg::PaintDialog(front->id);
        seen.items = front->items;
    }
    // Observe is static and has no object to write to, so its findings are shared here. A test
    // must clear them before installing the observer.
    static AlertSeen seen;
};
AlertSeen AlertSeen::seen;

// The stand-in host's answer to alerts for the time of a test.
class InstalledAlertAnswer {
public:
    // A null answer is allowed and stands for a host that doesn't answer. The previous answer is
    // kept for the destructor.
    explicit InstalledAlertAnswer(int16_t (*answer)(const dg::AlertRequest&))
        : saved_(std::exchange(dg::InstalledUserAnswers().alert, answer))
    {
    }
    // Restores the previous answer even when an ASSERT leaves the test early. Nested instances
    // unwind in reverse order, so the outermost one puts back the original.
    ~InstalledAlertAnswer() { dg::InstalledUserAnswers().alert = saved_; }
    // A copy would restore the saved answer a second time when it is destroyed, so copying is
    // ruled out.
    InstalledAlertAnswer(const InstalledAlertAnswer&) = delete;
    InstalledAlertAnswer& operator=(const InstalledAlertAnswer&) = delete;

private:
    int16_t (*saved_)(const dg::AlertRequest&);
};

TEST_F(DGDialogs, AnOpenAlertIsPaintedWithItsTextsAndButtonsAndItsAnswerIsAClickOnOne)
{
    AlertSeen::seen = {};
    const InstalledAlertAnswer host([](const dg::AlertRequest&) -> int16_t { return 2; });
    dg::SetActionObserver(&AlertSeen::Observe);
    // The observer runs on actions, so this wait gives it a moment while the alert is open.
    Queue("wait 10");
    const int16_t answer = DGAlert(DG_WARNING, "Replace?", "The file exists already.",
                                   "Replacing it loses\nwhat it holds.", "Replace", "Keep Both", "");
    dg::SetActionObserver(nullptr);

    EXPECT_EQ(answer, 2);
    // Builds the kinds as the same numbers that Observe writes, so the expectation holds if the
    // enumerators are reordered.
    const std::string wait = std::to_string(static_cast<int>(dg::UserActionKind::wait));
    const std::string click = std::to_string(static_cast<int>(dg::UserActionKind::click));
    // The host's answer 2 shows up as a click on item 2, after the scripted wait, which names no
    // item.
    EXPECT_EQ(AlertSeen::seen.actions, (std::vector<std::string>{wait + " 0 Replace?", click + " 2 Replace?"}));
    EXPECT_TRUE(dg::OpenDialogs().empty());  // gone with the answer
    EXPECT_TRUE(dg::TakeCallLog().empty());  // an alert is no dialog of the caller's

    const dg::Picture& picture = AlertSeen::seen.picture;
    const std::vector<dg::ItemState>& items = AlertSeen::seen.items;
    // Three buttons, then the large and the small text. An unused button keeps its place as a
    // hidden item, so the texts are at index 3 and 4 for any number of buttons.
    ASSERT_EQ(items.size(), 5u);
    ASSERT_GE(picture.width, 300);
    ASSERT_GT(picture.height, 0);
    // Buttons 1 and 2 as push buttons in a row, the empty third one left out.
    for (int index : {0, 1}) {
        const DGRect& box = items[static_cast<size_t>(index)].rect;
        EXPECT_EQ(items[static_cast<size_t>(index)].type, DG_ITM_BUTTON);
        ASSERT_TRUE(items[static_cast<size_t>(index)].visible);
        ASSERT_TRUE(box.right <= picture.width && box.bottom <= picture.height) << index;
        // Samples the border halfway down the left edge and, below, halfway along the top edge,
        // away from the corners.
        EXPECT_EQ(picture.At(box.left, (box.top + box.bottom) / 2), 0xFFADADADu) << index;
        EXPECT_EQ(picture.At((box.left + box.right) / 2, box.top), 0xFFADADADu) << index;
        // Moving in by one pixel on each side leaves the border out, so the dark pixels come from
        // the label.
        EXPECT_GT(DarkPixels(picture, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1), 20) << index;
    }
    EXPECT_LT(items[0].rect.right, items[1].rect.left);
    EXPECT_FALSE(items[2].visible);
    // The large text above the small one, whose two lines stand one below the other.
    EXPECT_EQ(items[3].text, "The file exists already.");
    EXPECT_EQ(items[4].text, "Replacing it loses\nwhat it holds.");
    EXPECT_LE(items[3].rect.bottom, items[4].rect.top);
    EXPECT_LT(items[4].rect.bottom, items[0].rect.top);
    // Splits the small text's box into an upper and a lower half. Each must hold text, which fails
    // if both lines are drawn on one row or the second is missing.
    const int16_t middle = static_cast<int16_t>((items[4].rect.top + items[4].rect.bottom) / 2);
    for (const DGRect& box : {items[3].rect, DGRect{items[4].rect.left, items[4].rect.top, items[4].rect.right, middle},
                              DGRect{items[4].rect.left, middle, items[4].rect.right, items[4].rect.bottom}})
        EXPECT_GT(DarkPixels(picture, box.left, box.top, box.right, box.bottom), 50) << box.top;
    // The face around them is bare.
    EXPECT_EQ(DarkPixels(picture, 0, 0, picture.width, items[3].rect.top), 0);
    EXPECT_EQ(picture.At(2, picture.height - 2), 0xFFF0F0F0u);
}

TEST_F(DGDialogs, TheScriptedUsersClickOnAnAlertsButtonAnswersIt)
{
    // Static because a lambda without captures, as needed for the function pointer, can use it.
    static std::vector<int16_t> clickedSeen;
    const InstalledAlertAnswer host([](const dg::AlertRequest& alert) -> int16_t {
        clickedSeen.push_back(alert.clicked);
        // Passes a scripted click through as the answer and otherwise picks button 1. An answer of
        // 1 in the table therefore means that no click reached the host.
        return alert.clicked != 0 ? alert.clicked : 1;
    });
    const struct {
        const char* line;
        int16_t answer;
        bool taken;  // the click left the queue with the answer
    } cases[] = {
        {"click Keep Both", 2, true},
        {"click 2", 2, true},
        {"click Keep Both in Replace?", 2, true},
        {"click Keep Both in Options", 1, false},  // meant for another dialog
        {"click 3", 1, false},                     // the hidden third button
        {"click Nothing", 1, false},
        {"close", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clickedSeen.clear();
        Queue(c.line);
        EXPECT_EQ(DGAlert(DG_WARNING, "Replace?", "The file exists already.", "", "Replace", "Keep Both", ""),
                  c.answer);
        // A click that doesn't fit the alert reaches the host as 0 and stays queued. For "click 3"
        // the host sees 0, the answer is 1 and the action is still there.
        EXPECT_EQ(clickedSeen, std::vector<int16_t>{static_cast<int16_t>(c.taken ? c.answer : 0)});
        EXPECT_EQ(dg::HasUserActions(), !c.taken);
        // A click that wasn't taken would otherwise be met by the next case.
        dg::ClearUserActions();
    }
    // A click named by the id of the dialog it is meant for is not the alert's either.
    clickedSeen.clear();
    dg::UserAction meantElsewhere;
    // The alert does have a button 2, so only the foreign dialog id can keep this click from being
    // taken.
    meantElsewhere.item = 2;
    meantElsewhere.dialogId = 999;
    dg::QueueUserAction(meantElsewhere);
    EXPECT_EQ(DGAlert(DG_WARNING, "Replace?", "The file exists already.", "", "Replace", "Keep Both", ""), 1);
    EXPECT_EQ(clickedSeen, std::vector<int16_t>{0});
    EXPECT_TRUE(dg::HasUserActions());
    dg::ClearUserActions();
    // Without the host's answer the click alone answers, and nothing answers nothing.
    const InstalledAlertAnswer none(nullptr);
    Queue("click Replace");
    EXPECT_EQ(DGAlert(DG_WARNING, "Replace?", "The file exists already.", "", "Replace", "Keep Both", ""), 1);
    // The click was used up by the alert before, and there is neither a host nor a script left to
    // answer.
    EXPECT_EQ(DGAlert(DG_WARNING, "Replace?", "The file exists already.", "", "Replace", "Keep Both", ""), 0);
}

TEST_F(DGDialogs, TheOpenDialogTakesTheHostsChoiceElseTheScriptedFileLines)
{
    static bool hostAnswers = false;
    static std::vector<dg::OpenFileRequest> asked;
    asked.clear();
    // A reference, so that assigning openFile changes the installed answers. The copy after it is
    // what gets put back at the end.
    dg::UserAnswers& answers = dg::InstalledUserAnswers();
    const dg::UserAnswers saved = answers;
    // Returning true makes request.chosen the result, and false leaves the choice to the scripted
    // file lines. The request is recorded either way, so every dialog below adds one entry.
    answers.openFile = [](dg::OpenFileRequest& request) {
        if (hostAnswers) request.chosen = {"C:\\Host\\chosen.obj"};
        asked.push_back(request);
        return hostAnswers;
    };
    const DGTypePopupItem types[] = {{GS::UniString::FromUtf8("All Formats"), GS::UniString::FromUtf8("obj;fbx"), 0},
                                     {GS::UniString::FromUtf8("OBJ (*.obj)"), GS::UniString::FromUtf8("obj"), 0}};
    const GS::UniString title = GS::UniString::FromUtf8("Import");
    IO::Location one;
    std::vector<IO::Location> several;

    hostAnswers = true;
    Queue("file C:\\Script\\a.obj");
    ASSERT_TRUE(DGGetOpenFile(&one, 2, types, nullptr, title, 0));
    EXPECT_EQ(one.ToPath().ToUtf8(), "C:\\Host\\chosen.obj");
    EXPECT_TRUE(dg::HasUserActions());  // the script's line waits for the next dialog
    hostAnswers = false;
    ASSERT_TRUE(DGGetOpenFile(&one, 2, types, nullptr, title, 0));
    EXPECT_EQ(one.ToPath().ToUtf8(), "C:\\Script\\a.obj");
    Queue("file C:\\Script\\b.obj");
    Queue("file C:\\Script\\c.fbx");
    Queue("wait 10");
    // The overload for several files takes the consecutive file lines, here b.obj and c.fbx, and
    // stops at the wait.
    ASSERT_TRUE(DGGetOpenFile(&several, 2, types, nullptr, title, 0));
    ASSERT_EQ(several.size(), 2u);
    EXPECT_EQ(several[1].ToPath().ToUtf8(), "C:\\Script\\c.fbx");
    EXPECT_TRUE(dg::HasUserActions());  // the wait is no file of the dialog
    dg::ClearUserActions();
    // With nothing queued the dialog counts as cancelled. The two files from the call before must
    // not be left in the vector.
    EXPECT_FALSE(DGGetOpenFile(&several, 2, types, nullptr, title, 0));  // cancelled
    EXPECT_TRUE(several.empty());
    answers = saved;

    // In call order: the host's choice, the single scripted file, the two files and the cancelled
    // dialog. Indexes 0 and 2 below are thus a single and a multiple request.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].title, "Import");
    EXPECT_FALSE(asked[0].multiple);
    EXPECT_TRUE(asked[2].multiple);
    using Filters = std::vector<std::pair<std::string, std::string>>;
    // Each extension of a list gets its own "*." prefix, so "obj;fbx" becomes "*.obj;*.fbx".
    EXPECT_EQ(asked[2].filters, (Filters{{"All Formats", "*.obj;*.fbx"}, {"OBJ (*.obj)", "*.obj"}}));
}

TEST_F(DGDialogs, ALongAlertTextIsWrappedAfterWholeWordsAndWidensTheAlert)
{
    Queue("wait 10");
    static std::vector<dg::ItemState> items;
    static int32_t width = 0;
    items.clear();
    dg::SetActionObserver([](const dg::UserAction&) {
        const dg::DialogState* alert = dg::FindDialog(dg::OpenDialogs().back());
        // Copied, as the dialog state goes away with the alert.
        items = alert->items;
        width = alert->clientWidth;
    });
    std::string words;
    // Gives "word0 word1 ... word59" with single spaces and none in front, so the text can be
    // restored exactly from its wrapped form.
    for (int word = 0; word < 60; ++word) words += (word ? " word" : "word") + std::to_string(word);
    DGAlert(DG_ERROR, "Long", words, "", "OK", "", "");
    dg::SetActionObserver(nullptr);
    ASSERT_EQ(items.size(), 5u);
    const std::string& wrapped = items[3].text;
    // More than two breaks means at least four lines.
    EXPECT_GT(std::count(wrapped.begin(), wrapped.end(), '\n'), 2) << wrapped;
    // Turning each line break back into a space must give the original text, so a break may only
    // take the place of one space and nothing may be lost or added.
    std::string joined = wrapped;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, words);  // broken between words only
    EXPECT_GT(width, 300);
    EXPECT_LE(width, 600);
    EXPECT_FALSE(items[4].visible);  // no small text
}

TEST_F(DGDialogs, ChoosersTakeTheScriptedAnswerOrAreCancelled)
{
    // The start values differ from the scripted colour, so each channel has to be written for the
    // checks to pass, blue included, which ends at 0.
    uint16_t red = 1, green = 2, blue = 3;
    Queue("color 65535 32767 0");
    EXPECT_EQ(DGGetColor(GS::UniString::FromUtf8("Colour"), &red, &green, &blue), 1);
    EXPECT_EQ(red, 65535);
    EXPECT_EQ(green, 32767);
    EXPECT_EQ(blue, 0);
    Queue("cancel");
    EXPECT_EQ(DGGetColor(GS::UniString::FromUtf8("Colour"), &red, &green, &blue), 0);
    EXPECT_EQ(DGGetColor(GS::UniString::FromUtf8("Colour"), &red, &green, &blue), 0);  // nothing queued

    const DGTypePopupItem types[] = {{GS::UniString::FromUtf8("Layouts"), GS::UniString::FromUtf8("LAYOUT"), 0}};
    IO::Location chosen;
    Queue("file C:\\Out\\a.LAYOUT");
    EXPECT_TRUE(DGGetSaveFile(&chosen, 1, 1, types, nullptr, GS::UniString::FromUtf8("Save"), 1));
    EXPECT_EQ(chosen.ToPath().ToUtf8(), "C:\\Out\\a.LAYOUT");
    Queue("folder C:\\Docs");
    EXPECT_TRUE(DGBrowseForFolder(&chosen, nullptr, GS::UniString::FromUtf8("Folder"), 0, nullptr));
    EXPECT_EQ(chosen.ToPath().ToUtf8(), "C:\\Docs");
    // The folder line was used up by the call before, so this one finds no answer and is
    // cancelled.
    EXPECT_FALSE(DGBrowseForFolder(&chosen, nullptr, GS::UniString::FromUtf8("Folder"), 0, nullptr));
}

// Parsing a line opens no dialog and queues nothing here, so the test does without the fixture.
TEST(DGScriptLine, ATypedTextCanNameItsEditByTheTextItShows)
{
    dg::UserAction action;
    std::string error;
    ASSERT_TRUE(dg::ParseUserAction("type \"my part\" Example Cube in Create Page", action, error)) << error;
    EXPECT_EQ(action.kind, dg::UserActionKind::typeText);
    // Item 0 means that no number was given and the item is looked up by itemText. The unquoted
    // rest up to " in " is the text to type, spaces included, and what follows names the dialog.
    EXPECT_EQ(action.item, 0);
    EXPECT_EQ(action.itemText, "my part");
    EXPECT_EQ(action.text, "Example Cube");
    EXPECT_EQ(action.dialog, "Create Page");
}

TEST_F(DGDialogs, ScriptLinesNameTheirFaults)
{
    const struct {
        const char* line;
        const char* error;  // empty: accepted
    } cases[] = {
        {"click OK in Options", ""},
        {"click 3", ""},
        {"type 2 some text", ""},
        {"choose 4 2", ""},
        {"resize 10 -20", ""},
        {"wait 100", ""},
        {"color 1 2 3", ""},
        {"jump 3", "unknown user action \"jump\""},
        {"type x 1", "needs an item id"},
        {"type \"cube\" ExampleCube in Tessaline", ""},
        {"type \"cube ExampleCube", "needs the edit's text in double quotes"},
        {"wait -1", "needs a number of 0 or more"},
        {"color 1 2 70000", "channels run from 0 to 65535"},
        {"click", "names no item"},
        {"close now", "takes nothing after it"},
    };
    for (const auto& c : cases) {
        dg::UserAction action;
        std::string error;
        // A line must parse exactly when its error column is empty.
        EXPECT_EQ(dg::ParseUserAction(c.line, action, error), std::string(c.error).empty()) << c.line;
        if (*c.error) {
            // Looks for a part of the message only, so the table need not repeat its full wording.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    dg::UserAction action;
    std::string error;
    ASSERT_TRUE(dg::ParseUserAction("click OK in Options", action, error));
    EXPECT_EQ(action.itemText, "OK");
    EXPECT_EQ(action.dialog, "Options");
    EXPECT_EQ(action.item, 0);
}

}  // namespace
