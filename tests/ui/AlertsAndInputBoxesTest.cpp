// Alerts with their keep-on-top watch, the colour and file dialogs' conversions, and the
// number and text input boxes, over the stand-in dialog manager and its scripted user.
#include <gtest/gtest.h>

#include <algorithm>

#include "LIB_ArchiCad/InputBox.h"
#include "LIB_ArchiCad/MenuSet.h"
#include "platform/win/WinWindow.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIContext;

// Runs the alert watch, the colour and file dialogs and the input boxes against a scripted user.
// Each test queues the user's actions before the call that opens a dialog, because the call takes
// them from the queue while it is open. It then checks the returned value, the caller's variable
// and the log of dialog calls, which Lines reduces to the arguments of one call. SystemDialog
// makes a bare window that the alert watch can find by its title.
class AlertsAndInputBoxes : public tsltest::UITest {
protected:
    // The log lines of one call, without the dialog id.
    static std::vector<std::string> Lines(const std::vector<std::string>& log, const std::string& call)
    {
        std::vector<std::string> lines;
        // The space after the name keeps a longer call name with the same start from matching. The
        // next word, the dialog id, is cut off because it differs from run to run: "GetColor 7 0
        // 65535 32767 0" becomes "0 65535 32767 0".
        for (const std::string& line : log)
            if (line.rfind(call + " ", 0) == 0) {
                const size_t item = line.find(' ', call.size() + 1);
                lines.push_back(line.substr(item + 1));
            }
        return lines;
    }
    // Makes a window of the class Windows uses for its own dialogs. The result of the registration
    // is not looked at, so a second call with the class already registered still creates its
    // window. The title is widened char by char, which suits ASCII only. The caller destroys the
    // window.
    static win::HWND SystemDialog(const std::string& title)
    {
        win::WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &win::DefWindowProcW;
        windowClass.lpszClassName = L"#32770";
        win::RegisterClassW(&windowClass);
        const std::wstring wide(title.begin(), title.end());
        return win::CreateWindowExW(0, L"#32770", wide.c_str(), win::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
    }
};

TEST_F(AlertsAndInputBoxes, AnAlertOpenForAWhileIsMadeTopmostOnceAndTheWatchEndsAfterItCloses)
{
    win::SetManualClockMode(true);
    UIContext& context = UIContext::Get();
    // The views ask through the installed user interface, as the shell installs the context.
    tutil::InstallUserInterface(&context);
    tutil::UserInterface& views = tutil::InstalledUserInterface();
    EXPECT_FALSE(views.IsAlertOnTop());
    // Queued before the alert opens, so that this time passes while it is open. At one tick per
    // 100 the watch gets three ticks to find the window.
    Queue("wait 350");
    host::StandInHost::Get().QueueAlertAnswer(2);
    EXPECT_EQ(context.AlertType3("Tessaline - INFO", "Large", "", "OK", "More"), 2);
    EXPECT_TRUE(views.IsAlertOnTop());  // found and lifted while it was open
    Queue("wait 100");
    dg::RunUserActions();
    EXPECT_FALSE(context.IsAlertOnTop());  // gone: the watch ended
    // Has the same title as the closed alert, so it would be lifted if the watch were still
    // looking for that name.
    const win::HWND late = SystemDialog("Tessaline - INFO");
    Queue("wait 300");
    dg::RunUserActions();
    EXPECT_FALSE(context.IsAlertOnTop());  // no watch runs any more
    EXPECT_EQ(win::GetWindowLongPtrW(late, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST, 0);
    win::DestroyWindow(late);
}

TEST_F(AlertsAndInputBoxes, TheWatchGivesUpAfter201FruitlessTicks)
{
    win::SetManualClockMode(true);
    UIContext& context = UIContext::Get();
    // The two rounds stand on either side of the limit: after a wait of 20100 a window that
    // appears is still lifted within the next 100, after 20200 it no longer is.
    for (int32_t fruitless : {201, 202}) {
        context.KeepNextAlertOnTop("Late alert");
        Queue("wait " + std::to_string(fruitless * 100));
        dg::RunUserActions();
        const win::HWND late = SystemDialog("Late alert");
        Queue("wait 100");
        dg::RunUserActions();
        // The 202nd tick ends the watch without looking again.
        EXPECT_EQ(context.IsAlertOnTop(), fruitless == 201) << fruitless;
        EXPECT_EQ((win::GetWindowLongPtrW(late, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0, fruitless == 201);
        win::DestroyWindow(late);
        // In the first round the watch is still holding this window. With the window gone, the
        // extra wait lets the watch end before the next round starts its own.
        Queue("wait 200");
        dg::RunUserActions();
    }
}

TEST_F(AlertsAndInputBoxes, ChooseColorPassesSixteenBitChannelsAndACancelKeepsTheColour)
{
    UIContext& context = UIContext::Get();
    float red = 1.0f, green = 0.5f, blue = 0.0f;
    Queue("color 0 65535 32768");
    EXPECT_TRUE(context.ChooseColor("Colour", red, green, blue));
    // The channels that go in are the floats scaled to 65535 and truncated: 1.0 gives 65535, 0.5
    // gives 32767 (from 32767.5) and 0.0 gives 0.
    EXPECT_EQ(Lines(dg::TakeCallLog(), "GetColor"), std::vector<std::string>{"0 65535 32767 0"});
    EXPECT_FLOAT_EQ(red, 0.0f);
    EXPECT_FLOAT_EQ(green, 1.0f);
    // 32768 / 65535 is about 0.500008, too far from 0.5 for the float comparison used on the other
    // channels.
    EXPECT_NEAR(blue, 0.5f, 1e-4);
    Queue("cancel");
    EXPECT_FALSE(context.ChooseColor("Colour", red, green, blue));
    EXPECT_FLOAT_EQ(green, 1.0f);
}

TEST_F(AlertsAndInputBoxes, FileDialogsGroupTheFilterFieldsInThreesAndTheSaveDialogPassesEntryOne)
{
    UIContext& context = UIContext::Get();
    std::string path = "C:\\start";
    Queue("file C:\\out.LAYOUT");
    // Seven fields make two groups of three, and "Left" remains over and is dropped. The log shows
    // the first two fields of each group, the name and the extension, but not the third.
    EXPECT_TRUE(context.ShowSaveDialog("Save", "Layouts|LAYOUT|LAYT|Headers|h|HEAD|Left", path));
    EXPECT_EQ(path, "C:\\out.LAYOUT");
    EXPECT_EQ(Lines(dg::TakeCallLog(), "GetSaveFile"),
              std::vector<std::string>{"1 Layouts *.LAYOUT|Headers *.h"});  // entry 1 shown first
    Queue("file C:\\other");
    EXPECT_FALSE(context.ShowSaveDialog("Save", "Images||IMG", path));  // the empty field drops: two fields
    EXPECT_TRUE(Lines(dg::TakeCallLog(), "GetSaveFile").empty());
    EXPECT_EQ(path, "C:\\out.LAYOUT");
    // The refused save dialog never took its queued "file" action. It has to go, or the folder
    // dialog below would not meet an empty script, which counts as a cancel.
    dg::ClearUserActions();
    std::string folder = "C:\\Docs";
    context.BrowseForFolder("Folder", folder);  // cancelled
    EXPECT_EQ(folder, "C:\\Docs");
    Queue("folder C:\\Chosen");
    context.BrowseForFolder("Folder", folder);
    EXPECT_EQ(folder, "C:\\Chosen");
}

TEST_F(AlertsAndInputBoxes, AskNumberPlacesItsItemsAndAnythingButOkRestoresTheValue)
{
    double number = 2.0;
    Queue("type 5 12.5");
    Queue("click 1");
    EXPECT_TRUE(archiCad::ui::AskNumber("Length", "Type the new length", "Metres", number));
    EXPECT_EQ(number, 12.5);
    const std::vector<std::string> log = dg::TakeCallLog();
    // After the item number and two more values come left, top, width and height. Item 1 ends at
    // 235 + 60 = 295, as does the field at 5 + 290, which leaves a margin of 5 in the client width
    // of 300.
    EXPECT_EQ(Lines(log, "AppendItem"),
              (std::vector<std::string>{"1 1 7 235 80 60 24", "2 1 7 170 80 60 24", "3 13 0 5 5 300 18",
                                        "4 13 0 5 30 100 18", "5 12 6 5 50 290 18"}));
    EXPECT_EQ(Lines(log, "SetClientSize"), std::vector<std::string>{"0 300 110"});

    // The typed 99 is in the field when item 2 closes the box, so this shows that the caller's
    // number does not follow the field until OK.
    Queue("type 5 99");
    Queue("click 2");
    EXPECT_FALSE(archiCad::ui::AskNumber("Length", "Type", "Metres", number));
    EXPECT_EQ(number, 12.5);
    Queue("click 1");  // OK without typing
    EXPECT_TRUE(archiCad::ui::AskNumber("Length", "Type", "", number));
    EXPECT_EQ(number, 12.5);
}

TEST_F(AlertsAndInputBoxes, AskTextWithoutAFirstPromptShowsOnlyTheNarrowSecondOne)
{
    std::string text = "old";
    Queue("type 4 New title");
    Queue("close");
    EXPECT_FALSE(archiCad::ui::AskText("Title", "", "Set title text of the view", text));
    EXPECT_EQ(text, "old");
    const std::vector<std::string> log = dg::TakeCallLog();
    // Without the first prompt the field is item 4 instead of 5 and everything below moves up by
    // 25: the buttons from 80 to 55, the field from 50 to 25, the client height from 110 to 85.
    EXPECT_EQ(Lines(log, "AppendItem"), (std::vector<std::string>{"1 1 7 235 55 60 24", "2 1 7 170 55 60 24",
                                                                  "3 13 0 5 5 100 18", "4 12 0 5 25 290 18"}));
    EXPECT_EQ(Lines(log, "SetClientSize"), std::vector<std::string>{"0 300 85"});
    Queue("type 4 New title");
    Queue("click OK");
    EXPECT_TRUE(archiCad::ui::AskText("Title", "", "Set title text of the view", text));
    EXPECT_EQ(text, "New title");
}

TEST_F(AlertsAndInputBoxes, AMenuSetHoldsAUserPointerNullAtFirst)
{
    archiCad::ui::MenuSet menu;
    EXPECT_EQ(menu.userPointer, nullptr);
    int owner = 0;
    menu.userPointer = &owner;
    EXPECT_EQ(menu.userPointer, &owner);
}

}  // namespace
