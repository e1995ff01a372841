// The shell's page opener: the names it knows and how each page opens (modal with its one
// button, a dockable palette under its GUID, pop-ups of a name at the mouse), a dialog of
// the name already open is not opened again, and a page not built yet opens nothing.
#include "Src/PageOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "platform/dg/DGState.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using plugin::FindPageOpening;
using plugin::PageKind;
using plugin::PageOpening;

// Counts the pages TestPage has made, which shows whether a second request built a page that was
// then not shown.
int pagesMade = 0;

// Takes the place of an opening's own page class. The argument is ignored, so these tests can pass
// null.
std::unique_ptr<archiCad::ui::UIPage> TestPage(const char* idName, const char* title, void*)
{
    ++pagesMade;
    auto page = std::make_unique<archiCad::ui::UIPage>(idName, title);
    // Differs from the sizes in the opening table, so a dialog of 650 by 800 or 250 by 400 must
    // have its size from the opening and not from the page.
    page->root.rectangle = {0, 0, 320, 240};
    return page;
}

// The line of the name with a page class that exists.
PageOpening Buildable(const char* name)
{
    // A copy, so that replacing its maker leaves the shared table as it is. The name must be a
    // known one, because the result of the lookup is dereferenced unchecked.
    PageOpening opening = *FindPageOpening(name);
    opening.make = &TestPage;
    return opening;
}

class PageOpenerTest : public tsltest::UITest {
protected:
    void SetUp() override
    {
        tsltest::UITest::SetUp();
        // The counter is global and outlives a test, so it starts from 0 in each one.
        pagesMade = 0;
    }
};

TEST(PageOpener, NamesAreExactAndCaseSensitive)
{
    // The names that must fail are near misses: another case, a trailing space, the empty name,
    // and "pet", which is the page's id and not the name that opens it.
    const struct {
        const char* name;
        bool known;
    } cases[] = {{"browser", true},      {"preferences", true},
                 {"properties", true},   {"itemList", true},
                 {"about", true},        {"Tessaline_Pet", true},
                 {"uiEdit", true},       {"Tessaline", true},
                 {"Preferences", false}, {"tessaline", false},
                 {"ItemList", false},    {"browser ", false},
                 {"pet", false},         {"", false}};
    for (const auto& c : cases) {
        const PageOpening* opening = FindPageOpening(c.name);
        EXPECT_EQ(opening != nullptr, c.known) << c.name;
        // An unknown name gives null, so the stored name is compared only when there is a line.
        if (opening) {
            EXPECT_EQ(std::string(opening->name), c.name);
        }
    }
}

TEST(PageOpener, EachNameHasTheKindSizeAndNameOfItsPage)
{
    // A width and height of 0 leave the size to the page's own layout: the pet opened from its
    // line is 45 by 30 in PagePetTest. The dialog name is a GUID for the two palettes, a plain
    // name for the pop-ups that are looked up by name, and empty for the rest.
    const struct {
        const char* name;
        PageKind kind;
        const char* idName;
        const char* title;
        int16_t width, height;
        const char* dialogName;
        bool atMouse;
        const char* button;
    } cases[] = {
        {"browser", PageKind::palette, "browser", "Tessaline - Browser", 650, 800,
         "{3A61F0C2-7D94-4B2E-9C15-6E0F28B3D7A1}", false, ""},
        {"preferences", PageKind::modal, "preferences", "Tessaline - Preferences", 0, 0, "", false, "Close"},
        {"properties", PageKind::popUp, "properties", "Tessaline - Properties", 250, 400, "PROPERTIES", true, ""},
        {"itemList", PageKind::popUp, "itemList", "Tessaline - Item List", 250, 400, "ITEMLIST", true, ""},
        {"about", PageKind::popUp, "about", "Tessaline - About", 0, 0, "", false, ""},
        {"Tessaline_Pet", PageKind::popUp, "pet", "Tessaline - Pet", 0, 0, "", true, ""},
        {"uiEdit", PageKind::layoutEditor, "uiEdit", "UI Edit", 650, 800, "", false, ""},
        {"Tessaline", PageKind::mainPalette, "", "Tessaline", 900, 800, "{6D31E4B9-15F3-4A8D-B6E2-93D14F07A5C8}", false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageOpening* opening = FindPageOpening(c.name);
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->kind, c.kind);
        // The texts are compared by their characters. EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(opening->idName, c.idName);
        EXPECT_STREQ(opening->title, c.title);
        EXPECT_EQ(opening->width, c.width);
        EXPECT_EQ(opening->height, c.height);
        EXPECT_STREQ(opening->dialogName, c.dialogName);
        EXPECT_EQ(opening->atMouse, c.atMouse);
        EXPECT_STREQ(opening->button, c.button);
    }
    const PageOpening& browser = *FindPageOpening("browser");
    EXPECT_EQ(browser.growType, 3);
    EXPECT_EQ(browser.minWidth, 150);
    EXPECT_EQ(browser.minHeight, 150);
    // The opening names the setting that holds the docking choice.
    // TheBrowserPaletteFollowsItsDockingPreference shows the dialog tied to that same setting.
    EXPECT_EQ(browser.dockingState, &plugin::Globals::isDockingON_browser);
    const PageOpening& editor = *FindPageOpening("Tessaline");
    EXPECT_EQ(editor.growType, 3);
    EXPECT_EQ(editor.minWidth, 600);
    EXPECT_EQ(editor.minHeight, 400);
    EXPECT_EQ(editor.dockingState, &plugin::Globals::isDockingON_tessaline);
}

TEST_F(PageOpenerTest, AnUnknownNameOpensNothing)
{
    for (const char* name : {"unknown", ""}) {
        // 0 is also the answer for a palette or pop-up that did open, so the result alone proves
        // nothing and the dialogs are counted as well.
        EXPECT_EQ(plugin::OpenPageByName(name, nullptr), 0) << name;
        EXPECT_EQ(UIContext::Get().OpenDialogCount(), 0u) << name;
    }
    // A modal dialog is gone from the open count once its call returns, so the record of shown
    // dialogs is checked too.
    EXPECT_TRUE(UIDialog::TakeShown().empty());
}

TEST_F(PageOpenerTest, TheLayoutEditorOpensOverTheDialogInFront)
{
    plugin::RegisterClasses();  // the editor is made by its class name
    // The editor needs a dialog to work on. This one is opened first, so that it is in front when
    // the editor is asked for.
    UIDialog* front = UIDialog::OpenPage(std::make_unique<archiCad::ui::UIPage>("edited", "Edited"), 300, 200,
                                         "{6C1A3B52-0000-4000-8000-00000000ED02}", false, nullptr, 0, 0, 0);
    ASSERT_NE(front, nullptr);
    plugin::OpenPageByName("uiEdit", nullptr);
    archiCad::ui::DialogEditor* editor = archiCad::ui::DialogEditor::Active();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editedDialog, front);
    // The size given in the opening table for "uiEdit".
    EXPECT_EQ(editor->clientWidth, 650);
    EXPECT_EQ(editor->clientHeight, 800);
    plugin::OpenPageByName("uiEdit", nullptr);  // one editor at a time
    // The edited dialog and one editor. A second editor would make it three.
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 2u);
}

TEST_F(PageOpenerTest, AModalPageOpensWithItsOneButtonAndAnswersTheResult)
{
    // Queued before the page opens, because the call below runs the modal dialog to its end and
    // returns only when a button has been clicked.
    Queue("click 1");
    // The result is the number of the button clicked: 1, its single "Close".
    EXPECT_EQ(plugin::OpenPage(Buildable("preferences"), nullptr), 1);
    // The record outlives the dialog, so its title and buttons can still be checked after it has
    // closed.
    const std::vector<UIDialog::Shown> shown = UIDialog::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pageName, "preferences");
    EXPECT_EQ(shown[0].title, "Tessaline - Preferences");
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"Close"});
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 0u);
}

TEST_F(PageOpenerTest, PalettesAndPopUpsOpenOnceUnderTheirNames)
{
    // Pop-ups are host palettes too, so the kind is the same in each case. What tells them from
    // the browser is the dialog's own isPopup flag.
    const struct {
        const char* name;
        int16_t width, height;
        dg::DialogKind kind;
    } cases[] = {
        {"browser", 650, 800, dg::DialogKind::palette},
        {"properties", 250, 400, dg::DialogKind::palette},
        {"itemList", 250, 400, dg::DialogKind::palette},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageOpening opening = Buildable(c.name);
        EXPECT_EQ(plugin::OpenPage(opening, nullptr), 0);
        UIDialog* dialog = UIContext::Get().FindDialog(opening.dialogName);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isPopup, opening.kind == PageKind::popUp);
        // The dialog object leads to the host's dialog by its id. The title and size are read
        // there, so they are what the host was really given.
        const dg::DialogState* state = dg::FindDialog(dialog->hostId);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->title, opening.title);
        EXPECT_EQ(state->clientWidth, c.width);
        EXPECT_EQ(state->clientHeight, c.height);
        ASSERT_EQ(dialog->rootView.Pages().size(), 1u);
        EXPECT_EQ(dialog->rootView.Pages()[0]->idName, opening.idName);

        // Asked again while it is open: no second page is made, nothing more opens.
        const size_t open = UIContext::Get().OpenDialogCount();
        // The answer is 0 again, just as when it opened. The unchanged dialog count and the single
        // page made show that nothing happened.
        EXPECT_EQ(plugin::OpenPage(opening, nullptr), 0);
        EXPECT_EQ(UIContext::Get().OpenDialogCount(), open);
        EXPECT_EQ(pagesMade, 1);
        // Closing must also free the name: the lookup below finds nothing, so the page could be
        // opened again.
        dialog->Close();
        EXPECT_EQ(UIContext::Get().FindDialog(opening.dialogName), nullptr);
        // The next case expects exactly one page made, so the count starts over.
        pagesMade = 0;
    }
}

TEST_F(PageOpenerTest, TheBrowserPaletteFollowsItsDockingPreference)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    // The setting lives in the shared Globals and outlasts this test, so its value is kept here
    // and put back at the end.
    const bool before = globals.isDockingON_browser;
    globals.isDockingON_browser = true;
    const PageOpening opening = Buildable("browser");
    plugin::OpenPage(opening, nullptr);
    UIDialog* dialog = UIContext::Get().FindDialog(opening.dialogName);
    ASSERT_NE(dialog, nullptr);
    // The address is compared, not the value: the dialog works on the setting itself, which is why
    // the toggle below changes it without any copying back.
    EXPECT_EQ(dialog->dockable, &globals.isDockingON_browser);
    EXPECT_TRUE(dialog->hasDockToggles);
    dialog->SetDockable(false);  // the user's toggle reaches the preference
    EXPECT_FALSE(globals.isDockingON_browser);
    dialog->Close();
    globals.isDockingON_browser = before;
}

}  // namespace
