// The About pop-up as the About menu command opens it: placed by the host at its layout's
// size with the logo, the description, the copyright and the version; the manual button
// opens the online manual in the web browser; the update button lifts the pop-up's input
// block and runs the update check as the user's own, against a loopback server; a user
// layout without the computed labels builds all the same.
#include "Src/PageAbout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/MenuCommands.h"
#include "Src/MenuTable.h"
#include "Src/PageOpener.h"
#include "Src/SettingsFile.h"
#include "Src/UpdateCheck.h"
#include "foundation/Unscramble.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/EditorFixture.h"
#include "tests/shell/LoopbackHttpServer.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using tsltest::LoopbackHttpServer;

class PageAboutTest : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        dg::Reset();
        UIDialog::Reset();
        UIContext::Get().LiftInputBlock();                        // an earlier test's pop-up may have left it
        UIContext::Get().SetPageOpener(&plugin::OpenPageByName);  // as Initialize installs it
        plugin::Globals::Instance().BuildIconTable();
        // Taking the requests empties the list, so that the tests which expect exactly one opened
        // address don't count one left by an earlier test.
        win::TakeShellRequests();
        plugin::Settings settings;
        // The plain address passes through Unscramble before it is stored, and the manual test
        // expects the plain address again at the shell.
        settings.manualPage = tutil::Unscramble("http://127.0.0.1/manual.html");
        settings.downloadPage = tutil::Unscramble("http://127.0.0.1/download.html");
        ASSERT_TRUE(plugin::WriteSettings(settings));
    }
    void TearDown() override
    {
        // The update check was given a pointer to a member of this fixture, so the pointer is
        // withdrawn before the fixture is destroyed.
        UpdateCheck::UseServer(nullptr);
        dg::ClearUserActions();
        UIContext::Get().CloseAllDialogs();
        UIContext::Get().SetPageOpener(nullptr);
        // The layout test points this at a temporary folder that is local to its own body, and the
        // setting would otherwise outlast the folder.
        archiCad::ui::SetLayoutSourceFolder({});
        dg::Reset();
        UIDialog::Reset();
        EditorTest::TearDown();
    }

    // The About command of the add-on's menu, as the host hands it over.
    static void ChooseAbout()
    {
        API_MenuParams params{};
        params.menuItemRef.menuResID = plugin::kAboutMenu;
        params.menuItemRef.itemIndex = 1;
        // A fatal assertion in a helper returns from the helper alone, which is why the callers go
        // on to check that the dialog or page isn't null.
        ASSERT_EQ(plugin::HandleMenuCommand(&params), NoError);
    }
    static UIDialog* AboutDialog()
    {
        // The host's list supplies the ids and the title picks one; the id then leads to the UI
        // object that owns the host dialog.
        for (int16_t id : dg::OpenDialogs())
            if (dg::FindDialog(id)->title == "Tessaline - About") return UIContext::Get().FindDialogById(id);
        return nullptr;
    }
    static ui::PageAbout* AboutPage()
    {
        UIDialog* dialog = AboutDialog();
        if (!dialog || dialog->rootView.Pages().empty()) return nullptr;
        // The cast gives null for a first page of another class, so a wrong page fails the
        // callers' null check instead of being read as an About page.
        return dynamic_cast<ui::PageAbout*>(dialog->rootView.Pages()[0].get());
    }
    // The host item of a control of the page; null when it has none.
    static const dg::ItemState* ItemOf(ui::PageAbout& page, const std::string& idName)
    {
        const archiCad::ui::UIControl* control = page.FindControl(idName);
        return control && control->itemId != 0 ? dg::FindItem(page.tabPageId, control->itemId) : nullptr;
    }
    // Queues one click aimed at the pop-up's title and the button's text, then runs the queue at
    // once, so the effects of the click can be checked as soon as this returns.
    static void Click(const std::string& text)
    {
        dg::UserAction click;
        click.kind = dg::UserActionKind::click;
        click.dialog = "Tessaline - About";
        click.itemText = text;
        dg::QueueUserAction(click);
        dg::RunUserActions();
    }
    // Directs the update check to the loopback server, whose port is known only once the server
    // object exists.
    void Serve(LoopbackHttpServer& server)
    {
        server_ = {"127.0.0.1", "/versions", server.Port(), 0.3};
        UpdateCheck::UseServer(&server_);
    }

    // A member and not a local of Serve, because the update check holds its address until TearDown
    // withdraws it.
    UpdateCheck::Server server_;
};

TEST_F(PageAboutTest, TheMenuCommandOpensThePopUpWithTheLogoTextsAndVersion)
{
    ChooseAbout();
    UIDialog* dialog = AboutDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isPopup);
    EXPECT_FALSE(dialog->drawBackground);
    EXPECT_TRUE(dialog->guidText.empty());
    const dg::DialogState& state = *dg::FindDialog(dialog->hostId);
    EXPECT_EQ(state.kind, dg::DialogKind::palette);
    // The host window must have the layout's size; the painted picture further down is held to the
    // same 460 by 300.
    EXPECT_EQ(state.clientWidth, 460);
    EXPECT_EQ(state.clientHeight, 300);
    EXPECT_EQ(state.growType, 0);
    EXPECT_EQ(state.frameFlags, 0);

    ui::PageAbout* page = AboutPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->idName, "about");
    EXPECT_EQ(page->Title(), "Tessaline - About");
    const struct {
        const char* idName;
        std::string text;
    } texts[] = {
        {"version", "VERSION 3.0.18"},
        {"copyright", ui::AboutCopyrightText()},
        {"about",
         "Tessaline is an Advanced Library object editor for ARCHICAD. It provides easy to use tools to "
         "create or modify library parts and fine tune the look of these models for the ARCHICAD 2D and 3D "
         "views. It also opens the door for existing 3D models, as a file format importer it can handle 3D "
         "files from various 3D formats."},
        {"update", "Check for Update"},
        {"manual", "Online Manual"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.idName);
        const dg::ItemState* item = ItemOf(*page, t.idName);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, t.text);
        EXPECT_TRUE(item->visible);
    }
    // The logo is fetched by position and not by name, so it has to stay the first child in the
    // layout.
    const archiCad::ui::UIControl& logo = *page->root.children.at(0);
    EXPECT_EQ(logo.ClassName(), "UIPicture");
    const dg::ItemState* logoItem = dg::FindItem(page->tabPageId, logo.itemId);
    ASSERT_NE(logoItem, nullptr);
    EXPECT_EQ(logoItem->type, DG_ITM_PICTURE);
    EXPECT_EQ(logoItem->iconId, 527);

    // What a person sees.
    const std::string folder = tsltest::PictureFolder("about");
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(folder, 1, written, error)) << error;
    for (const std::string& file : written) std::cout << "about picture: " << file << "\n";
    const dg::Picture picture = dg::PaintDialog(dialog->hostId);
    EXPECT_EQ(picture.width, 460);
    EXPECT_EQ(picture.height, 300);
    // The version is written in blue: its ink is dark in the red channel only.
    const archiCad::ui::ControlRect& at = page->FindControl("version")->rectangleCurrent;
    int versionInk = 0;
    // The rectangle holds left, top, right, bottom, with the last two exclusive. A pixel counts
    // when its red byte is below 0x60 and its lowest byte, blue, is above 0x80: 0x0000FF counts,
    // while white fails on red and black fails on blue.
    for (int32_t y = at[1]; y < at[3]; ++y)
        for (int32_t x = at[0]; x < at[2]; ++x)
            if (((picture.At(x, y) >> 16) & 0xFF) < 0x60 && (picture.At(x, y) & 0xFF) > 0x80) ++versionInk;
    EXPECT_GT(versionInk, 0) << "the version shows in its colour";
}

TEST_F(PageAboutTest, TheManualButtonOpensTheOnlineManualInTheBrowser)
{
    ChooseAbout();
    ASSERT_NE(AboutPage(), nullptr);
    Click("Online Manual");
    const std::vector<win::ShellRequest> opened = win::TakeShellRequests();
    // Exactly one request shows that the click reached the button once and that opening the pop-up
    // itself launched nothing.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, "http://127.0.0.1/manual.html");
    EXPECT_EQ(opened[0].show, win::SW_SHOWNORMAL);
    EXPECT_NE(AboutDialog(), nullptr) << "the pop-up stays open";
}

TEST_F(PageAboutTest, TheUpdateButtonRunsTheUsersOwnCheckWhoseDialogsHearTheUser)
{
    // The newest version was skipped before: asked for by the user, it is offered all the same.
    plugin::Globals& globals = plugin::Globals::Instance();
    // These two values live in the process-wide Globals, so they are kept here and put back at the
    // end for the tests that follow.
    const std::string skippedBefore = globals.lastSkippedUpdate;
    const int16_t autoCheckBefore = globals.autoCheckUpdate;
    globals.lastSkippedUpdate = "3.0.19";
    globals.autoCheckUpdate = 2;  // "disabled"
    // The reply lists 3.0.19 above 3.0.18, the version the pop-up shows as its own, so there is
    // one newer version to offer.
    LoopbackHttpServer server({{LoopbackHttpServer::Ok("Version 3.0.19\nfix A\nVersion 3.0.18\n")}});
    Serve(server);
    ChooseAbout();
    ASSERT_NE(AboutPage(), nullptr);
    ASSERT_TRUE(UIContext::Get().InputBlocked());  // the pop-up's block
    // On the update page the user opens the download page, then closes it with "Cancel":
    // the click arrives only when the pop-up's block is gone.
    UIDialog::QueueAnswer({{"Open Download Page"}, 2});
    Click("Check for Update");

    EXPECT_EQ(server.Requests().size(), 1u);
    const std::vector<UIDialog::Shown> shown = UIDialog::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pageName, "update");
    const std::vector<win::ShellRequest> opened = win::TakeShellRequests();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, "http://127.0.0.1/download.html");
    // Leaving the page with "Cancel" must not change the remembered skipped version.
    EXPECT_EQ(globals.lastSkippedUpdate, "3.0.19");
    globals.lastSkippedUpdate = skippedBefore;
    globals.autoCheckUpdate = autoCheckBefore;
}

TEST_F(PageAboutTest, AnUpToDateAnswerIsToldToTheUser)
{
    // The newest version in the reply equals the running one, so the check ends in an alert, and
    // the list of shown dialogs must stay empty.
    LoopbackHttpServer server({{LoopbackHttpServer::Ok("Version 3.0.18\n")}});
    Serve(server);
    ChooseAbout();
    ASSERT_NE(AboutPage(), nullptr);
    Click("Check for Update");
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].largeText, "Your Tessaline version is up-to-date");
    EXPECT_TRUE(UIDialog::TakeShown().empty());
}

TEST_F(PageAboutTest, AUserLayoutWithoutTheComputedLabelsBuildsAndTheirTextsAreSetOtherwise)
{
    tsltest::TempFolder checkout;
    std::filesystem::create_directories(std::filesystem::path(checkout.Host()) / "Src");
    // The program works with Windows style paths, so the temporary folder is converted, while the
    // test itself writes the file through the host path.
    archiCad::ui::SetLayoutSourceFolder(win::FromHostPath(checkout.Host()));
    const std::string userFile = (std::filesystem::path(checkout.Host()) / "Src" / "ui_PageAbout.LAYOUT").string();
    // The labels carry outdated texts on purpose: finding the computed text afterwards proves that
    // the page replaced what the layout said.
    const std::string copyrightLabel = "\tUIControl=UILabel\n\t{\n\t\tidName=\"copyright\"\n\t\ttext=\"old\"\n\t}\n";
    const std::string versionLabel = "\tUIControl=UILabel\n\t{\n\t\tidName=\"version\"\n\t\ttext=\"VERSION 1\"\n\t}\n";
    const struct {
        const char* what;
        std::string labels;
        bool copyright, version;
    } cases[] = {
        {"neither label", "", false, false},
        {"only the copyright", copyrightLabel, true, false},
        {"only the version", versionLabel, false, true},
        {"both", copyrightLabel + versionLabel, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the page below reads it. Truncating lets each case replace the
        // previous layout.
        std::ofstream(userFile, std::ios::trunc)
            << "UIControl=UIControl\n{\n\trectangle=0,0,200,100\n\tUIControl=UIButton\n\t{\n\t\tidName=\"manual\"\n"
               "\t\ttext=\"Online Manual\"\n\t}\n"
            << c.labels << "}\n";
        ui::PageAbout page("about", "Tessaline - About");
        EXPECT_EQ(page.root.rectangle, (archiCad::ui::ControlRect{0, 0, 200, 100}));  // the user's layout
        ASSERT_NE(page.FindControl("manual"), nullptr);
        EXPECT_EQ(page.FindControl("about"), nullptr);
        const archiCad::ui::UIControl* copyright = page.FindControl("copyright");
        const archiCad::ui::UIControl* version = page.FindControl("version");
        // Presence is checked against the case first, so that a label that should exist but is
        // missing fails here and isn't passed over by the null checks below.
        ASSERT_EQ(copyright != nullptr, c.copyright);
        ASSERT_EQ(version != nullptr, c.version);
        if (copyright) {
            EXPECT_EQ(copyright->text, ui::AboutCopyrightText());
        }
        if (version) {
            EXPECT_EQ(version->text, "VERSION 3.0.18");
        }
    }
}

TEST_F(PageAboutTest, ItsOwnDescriptorNamesTheManualButtonWithoutBindingIndex)
{
    const tclass::ClassInfo& record = ui::PageAbout::StaticClassInfo();
    EXPECT_EQ(record.name, "About");
    // The base class comes first and the record under test second.
    EXPECT_TRUE(tclass::ClassInfo::IsKindOf(archiCad::ui::UIPage::StaticClassInfo(), record));
    ASSERT_NE(dynamic_cast<ui::PageAbout::Dress*>(record.dress), nullptr);
    const tclass::Dress* manual = record.dress->FindMember("manual");
    ASSERT_NE(manual, nullptr);
    // The member is found by name, yet its key is -1, meaning that it carries no binding index.
    EXPECT_EQ(manual->key, -1);
    ui::PageAbout page("about", "Tessaline - About");
    // Compares addresses: the instance must return the very record that the static accessor gives,
    // not an equal copy.
    EXPECT_EQ(page.GetClassInfo(), &record);
}

}  // namespace
