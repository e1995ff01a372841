// archiCad::ui::MenuSet over the stand-in host's context menu: numbering across
// sub-menus, what the host is shown, and the name that comes back.
#include "LIB_ArchiCad/MenuSet.h"

#include <gtest/gtest.h>

#include "platform/dg/DGUserAnswers.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinSound.h"
#include "tests/common/StandInHostFixture.h"

namespace {

using archiCad::ui::MenuSet;
using host::HostContextMenus;

class MenuSetTest : public tsltest::StandInHostTest {
protected:
    // Takes the last record, so a menu must have been shown before: back on an empty list is
    // undefined.
    static std::vector<std::string> LastShown() { return HostContextMenus::Get().Shown().back().lines; }
};

TEST_F(MenuSetTest, SubMenuCommandsShareOneNumberingAndComeBackByName)
{
    MenuSet menu;
    menu.AddCommand("first", "First", false, true, -1);
    menu.AddPopup("More");
    // First took number 1 and the sub-menu's title took none, so the next command gets 2.
    EXPECT_EQ(menu.NextCommandNumber(), 2);
    menu.AddCommand("inner", "Inner", true, true, 7);
    menu.AddPopup("Deeper");
    menu.AddCommand("deepest", "Deepest", false, false, -1);
    menu.EndPopup();
    // Deeper has just been ended, so the separator lands in More, one level in.
    menu.AddSeparator();
    menu.EndPopup();
    menu.AddCommand("last", "Last", false, true, -1);
    // Four commands took the numbers 1 to 4 across three levels; the two sub-menu titles and the
    // separator took none.
    EXPECT_EQ(menu.NextCommandNumber(), 5);

    const struct {
        const char* pick;
        const char* name;
    } cases[] = {{"Inner", "inner"}, {"Last", "last"},
                 {"First", "first"}, {"Deepest", ""},  // disabled: cannot be picked
                 {"", ""},                             // dismissed
                 {"Nowhere", ""}};
    // The same menu is shown for each pick, so showing it does not use it up.
    for (const auto& c : cases) {
        HostContextMenus::Get().QueueChoice(c.pick);
        EXPECT_EQ(menu.PopupAt(10, 20, true), c.name) << c.pick;
    }
    // Each level is indented by two spaces. The mark [x] comes from the third argument of
    // AddCommand and the word disabled from a false fourth one.
    EXPECT_EQ(LastShown(), (std::vector<std::string>{"First", "More", "  Inner [x]", "  Deeper",
                                                     "    Deepest (disabled)", "  -", "Last"}));
    EXPECT_EQ(HostContextMenus::Get().Shown().back().x, 10);
    EXPECT_EQ(HostContextMenus::Get().Shown().back().y, 20);
}

// The windowed mode asks a person only when no choice waits, so the host must tell it.
TEST_F(MenuSetTest, TheHostTellsTheDialogManagerWhileAChoiceWaits)
{
    auto* const waits = dg::InstalledUserAnswers().contextMenuChoiceQueued;
    // The hook is a plain pointer called on the next line, so a missing one must end the test
    // here.
    ASSERT_NE(waits, nullptr);
    EXPECT_FALSE(waits());
    HostContextMenus::Get().QueueChoice("");  // a dismissal waits too
    EXPECT_TRUE(waits());
    MenuSet menu;
    menu.AddCommand("only", "Only", false, true, -1);
    // The queued dismissal is taken by this popup, which is why the hook then says that nothing
    // waits.
    EXPECT_EQ(menu.PopupAt(0, 0, true), "");
    EXPECT_FALSE(waits());
}

TEST_F(MenuSetTest, TwoCommandsOfOneNameBothAnswerThatName)
{
    MenuSet menu;
    menu.AddCommand("same", "One", false, true, -1);
    menu.AddCommand("same", "Two", false, true, -1);
    HostContextMenus::Get().QueueChoice("Two");
    // The pick is told apart by its text, but the answer is just the name, so a caller cannot know
    // which of the two was chosen.
    EXPECT_EQ(menu.PopupAt(0, 0, true), "same");
    HostContextMenus::Get().QueueChoice("One");
    EXPECT_EQ(menu.PopupAt(0, 0, true), "same");
}

TEST_F(MenuSetTest, EndingThePopupOfTheRootBeepsAndKeepsTheRoot)
{
    // The beep record goes on counting across tests, so the count is compared with its value
    // before the call.
    const win::BeepRecord before = win::Beeps();
    MenuSet menu;
    menu.EndPopup();
    const win::BeepRecord after = win::Beeps();
    EXPECT_EQ(after.count, before.count + 1);
    EXPECT_EQ(after.frequency, 300u);
    EXPECT_EQ(after.milliseconds, 300u);
    menu.AddCommand("top", "Top", false, true, -1);
    HostContextMenus::Get().QueueChoice("Top");
    EXPECT_EQ(menu.PopupAt(0, 0, true), "top");
    // The command stands without indentation as the one line, so the surplus EndPopup left the top
    // level in place.
    EXPECT_EQ(LastShown(), std::vector<std::string>{"Top"});
}

TEST_F(MenuSetTest, PopupAtMouseShowsTheMenuWhereTheMouseIs)
{
    HostContextMenus::Get().SetMousePosition(640, 360);
    MenuSet menu;
    menu.AddCommand("here", "Here", false, true, -1);
    HostContextMenus::Get().QueueChoice("Here");
    EXPECT_EQ(menu.PopupAtMouse(true), "here");
    EXPECT_EQ(HostContextMenus::Get().Shown().back().x, 640);
    EXPECT_EQ(HostContextMenus::Get().Shown().back().y, 360);
}

TEST_F(MenuSetTest, WithoutAHostMenuNothingIsChosen)
{
    host::StandInHost::Get().Uninstall();
    MenuSet menu;
    menu.AddCommand("any", "Any", false, true, -1);
    // A choice is waiting, so the empty answer comes from the absent host menu and not from an
    // empty queue.
    HostContextMenus::Get().QueueChoice("Any");
    EXPECT_EQ(menu.PopupAtMouse(true), "");
}

}  // namespace
