// Dialogs over the stand-in dialog manager: the standard buttons and their placement, the
// sizes of a page's dialog, the deferred close, pop-ups and their input block, palettes and
// their host messages, dock toggles and tool tips, and closing every dialog.
#include <gtest/gtest.h>

#include "platform/dg/DGMenu.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/win/WinDesktop.h"
#include "platform/win/WinWindow.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using tsltest::RecordingPage;

// Queued user actions run while a modal dialog is open, or when RunUserActions is called for a
// modeless one. The tests then compare what the page recorded, what the context still holds and
// what the host's items show.
class Dialogs : public tsltest::UITest {};

// The four button items of the dialog that is open, as "x,y,width,height".
std::vector<std::string> ButtonRects(int16_t dialog)
{
    std::vector<std::string> rects;
    for (int16_t item = 1; item <= 4; ++item) {
        const DGRect r = DGGetItemRect(dialog, item);
        // The rectangle holds edges, so width and height are differences: left 395 and right 495
        // give "395,...,100,...".
        rects.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) +
                        "," + std::to_string(r.bottom - r.top));
    }
    return rects;
}

TEST_F(Dialogs, StandardButtonsAreItemsOneToFourPlacedFromTheRightByTheirCaptions)
{
    // In a 500 by 400 dialog the rightmost button spans 395 to 495 and 375 to 395, which leaves 5
    // at the right and bottom. The next steps left are 105, 115 and 105, with the wider gap before
    // Skip. A button without a caption takes no place in that row: Skip moves from 175 to 280 when
    // Help and OK are empty. It is parked at top -30 with height 24, so it ends above the dialog,
    // at left 60 + 65 * (item - 1).
    const struct {
        const char* captions[4];
        std::vector<std::string> rects;
    } cases[] = {
        {{"OK", "Cancel", "Skip", "Help"}, {"395,375,100,20", "290,375,100,20", "175,375,100,20", "70,375,100,20"}},
        {{"", "Cancel", "Skip", ""}, {"60,-30,60,24", "395,375,100,20", "280,375,100,20", "255,-30,60,24"}},
        {{"", "", "", ""}, {"60,-30,60,24", "125,-30,60,24", "190,-30,60,24", "255,-30,60,24"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rects;
        // OpenModal returns only after the dialog has ended, when its items can no longer be
        // measured. The page therefore measures them from inside, while the dialog runs.
        struct Looking : RecordingPage {
            std::vector<std::string>* out;
            explicit Looking(std::vector<std::string>* o) : RecordingPage("look"), out(o) {}
            void OnMessage(const archiCad::ui::UIEvent& event) override
            {
                // Only the first timeChanged fills the list; later ones find it filled and leave
                // it alone.
                if (event.name == "timeChanged" && out->empty()) *out = ButtonRects(hostView->Owner().hostId);
            }
        };
        UIDialog::OpenModal(std::make_unique<Looking>(&rects), 500, 400, c.captions[0], c.captions[1], c.captions[2],
                            c.captions[3], 3);
        EXPECT_EQ(rects, c.rects) << c.captions[0] << c.captions[1];
    }
}

TEST_F(Dialogs, AModalDialogEndsWithTheClickedButtonUnlessAPageKeepsItOpen)
{
    std::vector<std::string> record;
    auto page = std::make_unique<RecordingPage>("modal", &record);
    // The page refuses to close on item 1, so the first click is recorded but the dialog runs on
    // and takes the second.
    page->keepOpenOn = 1;
    Queue("click 1");
    Queue("click Cancel");
    // The result is the item number of the button that ended the dialog: 2 for Cancel, not 1 for
    // the refused OK.
    EXPECT_EQ(UIDialog::OpenModal(std::move(page), 300, 200, "OK", "Cancel", "", "", 3), 2);
    EXPECT_EQ(record, (std::vector<std::string>{"close 1 OK", "close 2 Cancel"}));
}

TEST_F(Dialogs, ASizeOfZeroTakesThePagesLayoutSizeElse400)
{
    auto sized = std::make_unique<RecordingPage>();
    // Width and height fall back separately: the layout gives 320 for the width, but its height is
    // 0 as well, so the height becomes 400.
    sized->root.rectangle = {0, 0, 320, 0};
    UIDialog::OpenModal(std::move(sized), 0, 0, "OK", "", "", "", 3);
    const std::vector<std::string> log = dg::TakeCallLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(" 320 400"), std::string::npos) << log.front();  // "ModalDialog <id> 0 320 400"
}

TEST_F(Dialogs, ACloseAskedForInsideAHandlerRunsWhenTheHandlerHasReturned)
{
    std::vector<std::string> record;
    auto page = std::make_unique<RecordingPage>("palette", &record);
    page->AddButton("close");
    UIDialog* dialog = UIDialog::OpenPage(std::move(page), 200, 100, "{P}", false, nullptr, 0, 0, 0);
    // The click below closes the dialog, so the checks after it go by this id and by the GUID and
    // no longer through the pointer.
    const int16_t id = dialog->hostId;
    Queue("click close");
    dg::RunUserActions();
    // The handler's record is there and the dialog is gone, so the close request neither cut the
    // handler short nor got lost.
    EXPECT_EQ(record, std::vector<std::string>{"control close"});
    EXPECT_FALSE(DGIsDialogOpen(id));
    EXPECT_EQ(UIContext::Get().FindDialog("{P}"), nullptr);
}

TEST_F(Dialogs, APopupClosesAtTheIdleAfterLosingTheForegroundUnlessPopupsAreKeptOpen)
{
    for (bool keep : {false, true}) {
        UIContext::Get().keepPopupsOpen = keep;
        UIDialog* popup =
            UIDialog::OpenPopup(std::make_unique<RecordingPage>(), true, "{Pop}", 32, false, 100, 80, 0, 0, 0);
        const int16_t id = popup->hostId;
        dg::SendIdleToAll();  // brought to the front
        dg::SendIdleToAll();  // has been in front
        ASSERT_TRUE(DGIsDialogOpen(id));
        // The pop-up loses the front to a window that is not one of the dialogs. It is destroyed
        // again before the check, so each pass starts without it.
        const win::HWND other = win::CreateHiddenWindow(10, 10);  // another window takes the front
        win::SetForegroundWindow(other);
        dg::SendIdleToAll();
        win::DestroyWindow(other);
        EXPECT_EQ(DGIsDialogOpen(id), keep);
        // The context outlives the test, so the flag is put back before another test can see it.
        UIContext::Get().keepPopupsOpen = false;
        // In the first pass the idle has already closed the pop-up and its pointer must not be
        // used; only the kept one is closed by hand.
        if (keep) popup->Close();
    }
}

TEST_F(Dialogs, APopupBlocksInputUntil500msAfterItClosedAndANewPopupCancelsTheUnblock)
{
    // With the manual clock the queued waits decide how much time has passed, so the checks at 490
    // and 510 ms don't depend on the machine's speed.
    win::SetManualClockMode(true);
    // The views ask through the installed user interface, as the shell installs the context.
    tutil::InstallUserInterface(&UIContext::Get());
    tutil::UserInterface& context = tutil::InstalledUserInterface();
    EXPECT_FALSE(context.InputBlocked());
    UIDialog* popup =
        UIDialog::OpenPopup(std::make_unique<RecordingPage>(), false, "{Pop}", 0, false, 100, 80, 0, 0, 0);
    EXPECT_TRUE(context.InputBlocked());
    popup->Close();
    Queue("wait 300");
    dg::RunUserActions();
    // This opens 300 ms after the first close, while that pop-up's unblock is still 200 ms away.
    UIDialog* again =
        UIDialog::OpenPopup(std::make_unique<RecordingPage>(), false, "{Pop}", 0, false, 100, 80, 0, 0, 0);
    Queue("wait 400");  // the first pop-up's unblock was cancelled
    dg::RunUserActions();
    EXPECT_TRUE(context.InputBlocked());
    again->Close();
    // The 500 ms count anew from the second close: at 490 input is still blocked, and the 20 that
    // follow make 510 and free it.
    Queue("wait 490");
    dg::RunUserActions();
    EXPECT_TRUE(context.InputBlocked());
    Queue("wait 20");
    dg::RunUserActions();
    EXPECT_FALSE(context.InputBlocked());
}

TEST_F(Dialogs, ClicksOnANormalPaletteArIgnoredWhileInputIsBlocked)
{
    std::vector<std::string> record;
    auto page = std::make_unique<RecordingPage>("palette", &record);
    page->AddButton("press");
    UIDialog::OpenPage(std::move(page), 200, 100, "{N}", false, nullptr, 0, 0, 0);
    UIDialog* popup =
        UIDialog::OpenPopup(std::make_unique<RecordingPage>(), false, "{Pop}", 0, false, 100, 80, 0, 0, 0);
    Queue("click press in palette title");
    dg::RunUserActions();
    // The click is dropped, not saved up: after the block is lifted the record holds one press,
    // that of the second click.
    EXPECT_TRUE(record.empty());
    popup->Close();
    // Closing the pop-up alone would leave input blocked for another 500 ms; this ends the block
    // at once.
    UIContext::Get().LiftInputBlock();
    Queue("click press in palette title");
    dg::RunUserActions();
    EXPECT_EQ(record, std::vector<std::string>{"control press"});
}

TEST_F(Dialogs, PalettesAnswerTheHostsCloseOpenAndIsOpenMessagesByReferenceId)
{
    host::HostRegistrations::Get().Reset();
    host::HostRegistrations::Get().Install();
    UIContext& context = UIContext::Get();
    // The opener below captures nothing, so it can reach this list only because the list is
    // static. It also keeps its content between runs in one process, hence the clear.
    static std::vector<std::string> opened;
    opened.clear();
    context.SetPageOpener([](const std::string& name, void*) -> int16_t {
        opened.push_back(name);
        return 0;
    });
    // Reference ids follow the order of registration from 10, so {B} is 10 and {M} is 11. The last
    // argument says whether the palette answers the is-open message.
    context.RegisterPalette("{B}", "browser", 511, true);
    context.RegisterPalette("{M}", "main", 511, false);
    UIDialog::OpenPage(std::make_unique<RecordingPage>(), 100, 100, "{B}", true, nullptr, 0, 0, 0);
    UIDialog::OpenPage(std::make_unique<RecordingPage>(), 100, 100, "{M}", true, nullptr, 0, 0, 0);
    bool open = false;
    // Message 7 asks whether the palette is open, 6 opens it and 1 closes it. The answer to 7 is
    // written through the pointer.
    UIContext::PaletteCallback(10, 7, &open);
    EXPECT_TRUE(open);
    UIContext::PaletteCallback(11, 7, &open);
    EXPECT_FALSE(open);  // reportsOpenState false
    open = true;
    UIContext::PaletteCallback(12, 7, &open);  // no such entry: ignored
    EXPECT_TRUE(open);
    // The opener receives the registered page name, "main", and not the GUID.
    UIContext::PaletteCallback(11, 6, nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"main"});
    UIContext::PaletteCallback(10, 1, nullptr);
    EXPECT_FALSE(context.HasDialog("{B}"));
    EXPECT_TRUE(context.HasDialog("{M}"));
    // Unregistering also starts the numbering over, which is why {B} gets 10 again and not 12.
    context.UnregisterPalettes();
    context.RegisterPalette("{B}", "browser", 511, true);
    UIContext::PaletteCallback(10, 6, nullptr);  // back at 10
    EXPECT_EQ(opened, (std::vector<std::string>{"main", "browser"}));
    context.UnregisterPalettes();
    context.SetPageOpener(nullptr);
}

TEST_F(Dialogs, TimeChangedReachesThePagesAtEveryIdleMessage)
{
    int ticks = 0;
    struct Ticking : RecordingPage {
        int* count;
        explicit Ticking(int* c) : RecordingPage("tick"), count(c) {}
        // The comparison adds 1 for timeChanged and 0 for other events, so messages sent while the
        // page opens don't disturb the count.
        void OnMessage(const archiCad::ui::UIEvent& event) override { *count += event.name == "timeChanged"; }
    };
    UIDialog::OpenPage(std::make_unique<Ticking>(&ticks), 100, 100, "{T}", false, nullptr, 0, 0, 0);
    for (int i = 0; i < 3; ++i) dg::SendIdleToAll();
    EXPECT_EQ(ticks, 3);
}

TEST_F(Dialogs, DockTogglesColourByTheDockableStateAndTellTheirTips)
{
    bool dockable = false;
    // The dialog works on the caller's flag through this pointer, so the variable has to live as
    // long as the dialog does.
    UIDialog* dialog = UIDialog::OpenPage(std::make_unique<RecordingPage>(), 200, 100, "{D}", true, &dockable, 0, 0, 0);
    const int16_t toggle = dialog->dockToggleItems[0];
    ASSERT_NE(toggle, 0);
    // The pointer leads to the host's live item: the colour checks after the click read the new
    // state without looking the item up again.
    const dg::ItemState* item = dg::FindItem(dialog->hostId, toggle);
    EXPECT_EQ(item->background.red, 0xA0A0);
    Queue("click " + std::to_string(toggle));
    dg::RunUserActions();
    EXPECT_TRUE(dockable);
    EXPECT_EQ(item->background.red, 0x4141);
    EXPECT_EQ(item->background.blue, 0xFFFF);
    DGHelpMsgData help;
    // The help structure travels as the message's data and is filled in place; the result 1 says
    // that the dialog answered.
    EXPECT_EQ(dg::SendMessage(dialog->hostId, DG_MSG_ITEMHELP, toggle, reinterpret_cast<DGMessageData>(&help)), 1);
    EXPECT_EQ(help.text.ToUtf8(), "Toggle Palette Dockable/Not dockable state");
}

TEST_F(Dialogs, CloseAllDialogsAsksEachOnceAndGivesUpOnABusyOne)
{
    UIDialog::OpenPage(std::make_unique<RecordingPage>(), 100, 100, "{1}", false, nullptr, 0, 0, 0);
    UIDialog* busy = UIDialog::OpenPage(std::make_unique<RecordingPage>(), 100, 100, "{2}", false, nullptr, 0, 0, 0);
    // A busy dialog can't be destroyed under its running handler, so the close is only noted in
    // closePending. Waiting for it inside CloseAllDialogs would never end, as the handler can't
    // return meanwhile.
    busy->busy = true;                   // as inside a handler
    UIContext::Get().CloseAllDialogs();  // returns although one stays
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 1u);
    EXPECT_TRUE(busy->closePending);
    // The pending close runs inside this call, so the pointer must not be used after it.
    busy->EndBusy(0);  // the handler returns: the close runs
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 0u);
}

TEST_F(Dialogs, SplitterDragsKeepTheSumOfSharesAndStopAtTheMaximum)
{
    UIDialog* dialog = UIDialog::OpenPage(nullptr, 400, 200, "{S}", false, nullptr, 0, 0, 0);
    dialog->rootView.Split(archiCad::ui::UIView::splitH);
    // The first child may be at most 150 wide, half of what the drag below asks for.
    dialog->rootView.Children()[0]->sizeMax = {150, 32767};
    // The splitter's item comes from laying out the split view again, so the list is read only
    // after this.
    dialog->Rebuild();
    ASSERT_EQ(dialog->splitters.size(), 1u);
    const int16_t splitter = dialog->splitters[0].item;
    Queue("splitter " + std::to_string(splitter) + " 300");
    dg::RunUserActions();
    const auto& children = dialog->rootView.Children();
    // Two children share 2.0 in total, and a drag moves share from one to the other. If the sum
    // drifted, the layout would change with each drag.
    EXPECT_FLOAT_EQ(children[0]->splitPercent + children[1]->splitPercent, 2.0f);
    // The drag to 300 ends at the limit of 150; one unit is allowed for rounding the share to
    // whole positions.
    EXPECT_NEAR(children[0]->rectangleCurrent[2] - children[0]->rectangleCurrent[0], 150, 1);
}

}  // namespace
