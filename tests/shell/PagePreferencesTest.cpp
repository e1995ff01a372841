// The preferences dialog as the page opener opens it, driven by the scripted user while its
// modal loop runs: the section list without the developer sections and the one roll group
// shown per chosen section; the loader list with its types and details; the format list
// with a format of two loaders, the loader menu, a chosen preferred loader marked and
// "(default)" taking the choice back; "Clear" of the skipped update shown at once; every
// action asks the views to redraw; a picture of the dialog.
#include "Src/PagePreferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/PageOpener.h"
#include "foundation/Guid.h"
#include "import/LoaderRegistry.h"
#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostContextMenus.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/EditorFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;

// OpenPage and ClickText find the dialog by this title, so it must match the opening table's
// exactly.
constexpr const char* kTitle = "Tessaline - Preferences";
constexpr const char* kSecondLoaderGuid = "0badc0de-1111-4222-8333-944445555666";

// One turn of the user: the action to take (made from the open page) and what must hold
// after it.
struct Step {
    // Runs when the previous step's check is done. It may test the page as it stands before it
    // returns the action to queue.
    std::function<dg::UserAction(ui::PagePreferences&)> act;
    std::function<void(ui::PagePreferences&)> check;
};
// Global, because the host is given TakeTurn as a plain function, which can't carry the test's
// state with it.
std::vector<Step> steps;
// nextStep counts the steps whose action was queued, checked those whose check has run. Between
// turns checked is equal to nextStep or one behind it, and then that one step waits for its check.
size_t nextStep = 0, checked = 0;

// Finds the page through the host's open dialogs, since the test's own code is still inside the
// call that opened it. Gives null while the dialog is not open or has no page.
ui::PagePreferences* OpenPage()
{
    for (int16_t id : dg::OpenDialogs()) {
        const dg::DialogState* state = dg::FindDialog(id);
        if (!state || state->title != kTitle) continue;
        UIDialog* dialog = UIContext::Get().FindDialogById(id);
        if (!dialog || dialog->rootView.Pages().empty()) return nullptr;
        return dynamic_cast<ui::PagePreferences*>(dialog->rootView.Pages()[0].get());
    }
    return nullptr;
}

// After each action: the previous step's checks, then the next step's action.
void TakeTurn(const dg::UserAction&)
{
    // With two steps: the first turn queues action 0; the next runs check 0 and queues action 1;
    // the one after runs check 1 and queues nothing. The turn before the first step comes from the
    // wait action in Play.
    ui::PagePreferences* page = OpenPage();
    if (!page) return;
    // The check comes first, so it sees the page as its own action left it and before the next
    // action is made.
    if (nextStep > checked) steps[checked++].check(*page);
    if (nextStep < steps.size()) dg::QueueUserAction(steps[nextStep++].act(*page));
}

// A missing control or list gives an empty state, so a test fails on its expectations instead of
// on a null pointer.
const dg::ListBoxState& List(ui::PagePreferences& page, const char* name)
{
    // Static, because the function returns a reference that must outlive the call.
    static const dg::ListBoxState none;
    const archiCad::ui::UIControl* control = page.FindControl(name);
    const dg::ListBoxState* list = control ? dg::FindListBox(control->DialogId(), control->itemId) : nullptr;
    return list ? *list : none;
}

// The column counts from 0 here, while ClickCell counts from 1. A row too short for the column
// gives an empty text, so the result has one entry per row.
std::vector<std::string> Column(const dg::ListBoxState& list, size_t column)
{
    std::vector<std::string> texts;
    for (const dg::ListRow& row : list.rows) texts.push_back(column < row.cells.size() ? row.cells[column].text : "");
    return texts;
}

// The sections whose roll groups are shown.
std::vector<std::string> ShownSections(ui::PagePreferences& page)
{
    // A section's roll group is the control named "TITLE_" and the section's name. The result
    // keeps the order of the page's sections, so one shown section gives a list of one.
    std::vector<std::string> shown;
    for (const std::string& name : page.sections) {
        const archiCad::ui::UIControl* group = page.FindControl("TITLE_" + name);
        if (group && group->shown) shown.push_back(name);
    }
    return shown;
}

// Row and column count from 1, as the host does, and travel in the action's value and dx. The
// named list must exist on the page.
dg::UserAction ClickCell(ui::PagePreferences& page, const char* list, int32_t row, int16_t column)
{
    dg::UserAction action;
    action.kind = dg::UserActionKind::clickCell;
    action.dialogId = page.FindControl(list)->DialogId();
    action.item = page.FindControl(list)->itemId;
    action.value = row;
    action.dx = column;
    return action;
}

// Names the item by its text and the dialog by its title, so no item number is needed.
dg::UserAction ClickText(const char* text)
{
    dg::UserAction action;
    action.kind = dg::UserActionKind::click;
    action.dialog = kTitle;
    action.itemText = text;
    return action;
}

// Gives a row number for ClickCell, counted from 1, with 0 for a text that is not there. To index
// the rows with it, take 1 off.
int32_t RowOf(const dg::ListBoxState& list, const std::string& text)
{
    const std::vector<std::string> first = Column(list, 0);
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] == text) return static_cast<int32_t>(i + 1);
    return 0;
}

// Taking the recorded events empties the record, so the count covers the time since the last call.
// A call whose result is dropped sets it back to zero.
size_t Redraws()
{
    size_t count = 0;
    for (const archiCad::ui::PostedEvent& event : UIContext::Get().TakeRecordedEvents())
        count += event.name == "gview_needRedraw" ? 1 : 0;
    return count;
}

// Gives the first registered format a second loader and hooks TakeTurn to the scripted user. A
// test fills the steps and calls Play, which returns when the dialog has closed.
class PagePreferencesTest : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        dg::Reset();
        UIDialog::Reset();
        host::HostContextMenus::Get().Reset();
        plugin::Globals::Instance().BuildIconTable();
        UIContext::Get().RecordEvents(true);
        // The script is global, so what an earlier test left has to go before the observer is set.
        steps.clear();
        nextStep = 0;
        checked = 0;
        dg::SetActionObserver(&TakeTurn);
        // A second loader of the built-in's first format, so that the format has a choice.
        LoaderRegistry& registry = plugin::Globals::Instance().Loaders();
        // The first entry is read on the next line, so an empty registry has to stop the setup
        // here.
        ASSERT_FALSE(registry.Entries().empty());
        extension = registry.Entries()[0].extension;
        LoaderRecord second;
        // No create function is set, and that is what makes the list call this loader "Plugin"
        // where the built-in ones are "Internal".
        second.name = "Second Loader";
        second.version = "2.5";
        second.description = "Reads the format another way.";
        second.guid = tutil::GuidFromString(kSecondLoaderGuid);
        extensionText = extension;
        // The text is a member, so the pointer given here is good for the whole test. The flags
        // are not 0, so the loader menu does not mark this loader as recommended.
        second.formats.push_back({extensionText.c_str(), "Second format", 7});
        registry.RegisterLoader(second);
        // The table of extensions is built from the registered loaders, so it is built again after
        // one is added. Until then the format would not count two loaders.
        registry.RebuildExtensionTable();
    }
    void TearDown() override
    {
        // Taken off first, so that no step runs while the dialogs are being closed.
        dg::SetActionObserver(nullptr);
        dg::ClearUserActions();
        UIContext::Get().RecordEvents(false);
        UIContext::Get().CloseAllDialogs();
        host::HostContextMenus::Get().Reset();
        dg::Reset();
        UIDialog::Reset();
        EditorTest::TearDown();
    }

    // Opens the dialog with the page opener and plays the steps; all must have run.
    void Play()
    {
        // The observer is called after an action, so the script needs one to get going. This wait
        // changes nothing and gives TakeTurn its first turn.
        dg::UserAction start;
        start.kind = dg::UserActionKind::wait;
        start.value = 1;
        dg::QueueUserAction(start);
        // Returns only when the dialog has closed. The steps run inside this call, so they can
        // safely refer to the test's local variables.
        plugin::OpenPageByName("preferences", nullptr);
        EXPECT_EQ(nextStep, steps.size()) << "the dialog closed before the user was done";
    }

    std::string extension, extensionText;
    // Carries the number of menus from a step's action to the checks after it.
    size_t menusBefore = 0;
};

TEST_F(PagePreferencesTest, TheSectionListShowsOneSectionAtATimeAndNoDeveloperSections)
{
    steps = {
        {[](ui::PagePreferences& page) {
             // Checks made in the first action see the dialog as it opened, before the user has
             // done anything.
             EXPECT_EQ(Column(List(page, "PREF_LIST"), 0),
                       (std::vector<std::string>{"General", "Colors", "Loaders", "File Formats", "Check for Update"}));
             EXPECT_EQ(List(page, "PREF_LIST").rowHeight, 20);
             EXPECT_EQ(List(page, "PREF_LIST").selected, 1);
             EXPECT_EQ(ShownSections(page), std::vector<std::string>{"General"});
             // Drops the requests made so far, so that the check below counts those of this one
             // click.
             Redraws();
             // Row 2 of the section list is "Colors". The row numbers in the other tests follow
             // the same order, up to 5 for "Check for Update".
             return ClickCell(page, "PREF_LIST", 2, 1);
         },
         [](ui::PagePreferences& page) {
             EXPECT_EQ(ShownSections(page), std::vector<std::string>{"Colors"});
             // Choosing a section changes nothing in the views, yet it asks for a redraw as every
             // action of the dialog does.
             EXPECT_EQ(Redraws(), 1u);
         }},
        {[](ui::PagePreferences& page) {
             // What a person sees.
             std::vector<std::string> written;
             std::string error;
             EXPECT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("preferences"), 1, written, error)) << error;
             for (const std::string& file : written) std::cout << "preferences picture: " << file << "\n";
             return ClickCell(page, "PREF_LIST", 1, 1);
         },
         [](ui::PagePreferences& page) { EXPECT_EQ(ShownSections(page), std::vector<std::string>{"General"}); }},
    };
    Play();
}

TEST_F(PagePreferencesTest, TheLoaderListGivesEachLoadersTypeAndDetails)
{
    steps = {
        {[](ui::PagePreferences& page) { return ClickCell(page, "PREF_LIST", 3, 1); },
         [](ui::PagePreferences& page) { EXPECT_EQ(ShownSections(page), std::vector<std::string>{"Loaders"}); }},
        {[](ui::PagePreferences& page) {
             const dg::ListBoxState& list = List(page, "list_loaders");
             std::vector<std::string> names, types;
             // The expected rows are made from the registry itself, so the test holds whatever
             // loaders are built in. One with a create function is internal.
             for (const LoaderRecord& loader : plugin::Globals::Instance().Loaders().Records()) {
                 names.push_back(loader.name);
                 types.push_back(loader.create ? "Internal" : "Plugin");
             }
             EXPECT_EQ(Column(list, 0), names) << "in registry order";
             EXPECT_EQ(Column(list, 1), types);
             EXPECT_NE(std::find(types.begin(), types.end(), "Internal"), types.end());
             EXPECT_EQ(types.back(), "Plugin");
             EXPECT_EQ(list.rows.back().cells[0].icon.ResourceId(), 578);
             EXPECT_EQ(list.columns.size(), 2u);
             EXPECT_EQ(list.columns[0].header, "Loaders");
             EXPECT_EQ(list.columns[1].header, "Type");
             // The division is done first, in whole numbers: for an end at 200 the first column
             // ends at 66 * 2 = 132, not at 133.
             EXPECT_EQ(list.columns[0].end, (list.columns[1].end / 3) * 2);
             const archiCad::ui::UIControl* info = page.FindControl("loader_info");
             EXPECT_EQ(dg::FindItem(info->DialogId(), info->itemId)->text, "(Select a Loader)");
             // The second loader was registered last, so the last row is its own, and the row
             // count is that row's number.
             return ClickCell(page, "list_loaders", static_cast<int32_t>(list.rows.size()), 1);
         },
         [this](ui::PagePreferences& page) {
             const archiCad::ui::UIControl* info = page.FindControl("loader_info");
             // Label and value are parted by a tab, and an empty line sets off the description.
             // The format is written as a file pattern.
             EXPECT_EQ(
                 dg::FindItem(info->DialogId(), info->itemId)->text,
                 "Name:\tSecond Loader\nVersion:\t2.5\nFormats:\t*." + extension + "\n\nReads the format another way.");
         }},
    };
    Play();
}

TEST_F(PagePreferencesTest, AFormatOfTwoLoadersOffersThemAndShowsTheChosenOneMarked)
{
    LoaderRegistry& registry = plugin::Globals::Instance().Loaders();
    // Asked before any preference is set, so this is the loader registered first for the format,
    // not the one added in SetUp.
    const LoaderRecord* builtInRecord = registry.FindForExtension(extension);
    const std::string builtIn = builtInRecord->name;
    const std::string row = "*." + extension;
    host::HostContextMenus& menus = host::HostContextMenus::Get();
    steps = {
        {[](ui::PagePreferences& page) { return ClickCell(page, "PREF_LIST", 4, 1); },
         [](ui::PagePreferences& page) {
             EXPECT_EQ(ShownSections(page), std::vector<std::string>{"File Formats"});
             Redraws();
         }},
        {[&](ui::PagePreferences& page) {
             const dg::ListBoxState& list = List(page, "list_formats");
             EXPECT_EQ(list.columns.size(), 3u);
             EXPECT_EQ(list.columns[2].header, "Assigned Loader");
             const int32_t at = RowOf(list, row);
             // EXPECT and not ASSERT: this lambda returns an action, and the fatal checks of
             // GoogleTest need a function that returns nothing.
             EXPECT_GT(at, 0);
             const dg::ListCell& assigned = list.rows[at - 1].cells.at(2);
             EXPECT_EQ(assigned.text, builtIn) << "the registry's first without a preference";
             EXPECT_TRUE(assigned.hasColor);
             EXPECT_EQ(assigned.color.green, 40000);
             EXPECT_EQ(assigned.icon.ResourceId(), 577);
             EXPECT_EQ(assigned.style, DG_LIST_STYLE_PLAIN);
             // Queued before the click, because the menu opens and is answered while the click is
             // handled.
             menus.QueueChoice("Second Loader");
             return ClickCell(page, "list_formats", at, 3);
         },
         [&](ui::PagePreferences& page) {
             ASSERT_FALSE(menus.Shown().empty());
             const std::vector<std::string> lines = menus.Shown().back().lines;
             // The first line takes a choice back, the dash is a separator, and the loaders
             // follow. The built-in's line comes from FormatMenuText, since it depends on that
             // loader's flags.
             EXPECT_EQ(lines, (std::vector<std::string>{"(default)", "-", ui::FormatMenuText(*builtInRecord, extension),
                                                        "Second Loader"}))
                 << "the entry's loaders in its order; the second's own format has flags";
             const dg::ListBoxState& list = List(page, "list_formats");
             // The row is looked up again instead of reusing the earlier number, because the list
             // may have been filled anew after the choice.
             const dg::ListCell& assigned = list.rows[RowOf(list, row) - 1].cells.at(2);
             EXPECT_EQ(assigned.text, "Second Loader");
             // The marked style sets a choice of the user apart from the registry's own order,
             // even though both show just a loader's name.
             EXPECT_EQ(assigned.style, DG_LIST_STYLE_MARKED);
             std::vector<std::string> written;
             std::string error;
             EXPECT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("preferences"), 1, written, error)) << error;
             for (const std::string& file : written) std::cout << "formats picture: " << file << "\n";
             // Compared as text, so that a failure prints two readable GUIDs.
             EXPECT_EQ(tutil::GuidToString(registry.GetDefaultLoader(extension)),
                       tutil::GuidToString(tutil::GuidFromString(kSecondLoaderGuid)));
             EXPECT_EQ(list.selected, RowOf(list, row)) << "the clicked row stays selected";
         }},
        {[&](ui::PagePreferences& page) {
             menus.QueueChoice("(default)");
             return ClickCell(page, "list_formats", RowOf(List(page, "list_formats"), row), 3);
         },
         [&](ui::PagePreferences& page) {
             const dg::ListBoxState& list = List(page, "list_formats");
             const dg::ListCell& assigned = list.rows[RowOf(list, row) - 1].cells.at(2);
             EXPECT_EQ(assigned.text, builtIn);
             EXPECT_EQ(assigned.style, DG_LIST_STYLE_PLAIN);
             // An empty GUID stands for no preference, so the registry's order decides again.
             EXPECT_EQ(registry.GetDefaultLoader(extension), tutil::Guid{});
         }},
        {[&](ui::PagePreferences& page) {
             // Another column, and a format of one loader, open no menu.
             menusBefore = menus.Shown().size();
             // The same row, which does have two loaders, but column 2: the menu belongs to column
             // 3.
             return ClickCell(page, "list_formats", RowOf(List(page, "list_formats"), row), 2);
         },
         [&](ui::PagePreferences&) {
             EXPECT_EQ(menus.Shown().size(), menusBefore);
             // The count was emptied by the first step's check. Since then came the choice of the
             // second loader, the return to the default, and this click.
             EXPECT_EQ(Redraws(), 3u) << "one per action, a click that changes nothing too";
         }},
        {[&](ui::PagePreferences& page) {
             const std::vector<ExtensionEntry>& entries = registry.Entries();
             // The list follows the registry's entries, so entry i is row i + 1. The first format
             // with a single loader will do.
             for (size_t i = 0; i < entries.size(); ++i)
                 if (registry.CountLoadersForExtension(entries[i].extension) == 1)
                     return ClickCell(page, "list_formats", static_cast<int32_t>(i + 1), 3);
             ADD_FAILURE() << "no format of one loader";
             // The lambda has to return some action, so after the failure is noted a harmless
             // click keeps the script going.
             return ClickCell(page, "list_formats", 1, 1);
         },
         [&](ui::PagePreferences&) { EXPECT_EQ(menus.Shown().size(), menusBefore); }},
    };
    Play();
}

TEST_F(PagePreferencesTest, ANumberTypedIntoItsFieldIsTheSettingAtOnce)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    const int32_t before = globals.triangleWarningAt;
    steps = {
        {[](ui::PagePreferences& page) {
             // The named control is a group, and the field that takes the text is its second
             // child.
             const archiCad::ui::UIControl* edit = page.FindControl("triangleWarningAt")->children.at(1).get();
             dg::UserAction type;
             type.kind = dg::UserActionKind::typeText;
             type.dialogId = edit->DialogId();
             type.item = edit->itemId;
             // No key or button confirms the number. The check comes right after the typing, so
             // the setting must follow the field itself.
             type.text = "5000";
             return type;
         },
         [&](ui::PagePreferences&) {
             EXPECT_EQ(globals.triangleWarningAt, 5000);
             // No events were taken before this, so the count runs from SetUp: opening the dialog
             // asks for no redraw of its own.
             EXPECT_EQ(Redraws(), 1u);
         }},
    };
    Play();
    // The setting is shared by the whole program, so the value from before the test is put back.
    globals.triangleWarningAt = before;
}

TEST(PagePreferencesMenu, OnlyALoaderWhoseOwnFormatHasNoFlagsIsRecommended)
{
    LoaderRecord loader;
    loader.name = "Loader";
    loader.formats = {{"obj", "OBJ", 0}, {"fbx", "FBX", 3}};
    const struct {
        const char* extension;
        // "OBJ" matches the format "obj" whatever its case, and flags of 0 earn the mark. "fbx"
        // has flags of 3, and "dae" is not among the loader's formats, so both give the bare name.
        std::string text;
    } cases[] = {{"OBJ", "Loader                         (recommended)"}, {"fbx", "Loader"}, {"dae", "Loader"}};
    for (const auto& c : cases) EXPECT_EQ(ui::FormatMenuText(loader, c.extension), c.text) << c.extension;
}

TEST_F(PagePreferencesTest, ClearEmptiesTheSkippedUpdateAtOnce)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    const std::string before = globals.lastSkippedUpdate;
    // Gives the button something to clear. With an empty text to begin with, the checks below
    // would pass without it.
    globals.lastSkippedUpdate = "3.0.19";
    steps = {
        {[](ui::PagePreferences& page) { return ClickCell(page, "PREF_LIST", 5, 1); },
         [](ui::PagePreferences& page) {
             EXPECT_EQ(ShownSections(page), std::vector<std::string>{"Check for Update"});
         }},
        {[](ui::PagePreferences&) { return ClickText("Clear"); },
         [&](ui::PagePreferences& page) {
             EXPECT_EQ(globals.lastSkippedUpdate, "");
             // The setting and the field are checked apart: the text on screen must go as well,
             // without the dialog being opened again.
             const archiCad::ui::UIControl* edit = page.FindControl("lastSkippedUpdate")->children.at(1).get();
             EXPECT_EQ(dg::FindItem(edit->DialogId(), edit->itemId)->text, "");
         }},
    };
    Play();
    globals.lastSkippedUpdate = before;
}

}  // namespace
