// The update page as the update check shows it for a newer version that a loopback server
// offers: a modal dialog of its layout's size with the main text and the change list; only
// clicks on its two download buttons act, through the web links, and the dialog stays open
// after them; "Skip This Update" stores the offered version; an empty change list and a
// rebuild of the page's items show the same texts.
#include "Src/PageUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/SettingsFile.h"
#include "Src/UpdateCheck.h"
#include "foundation/Unscramble.h"
#include "platform/dg/DGPicture.h"
#include "platform/win/WinShell.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/EditorFixture.h"
#include "tests/shell/LoopbackHttpServer.h"
#include "tests/shell/UpdatePageLooks.h"

namespace {

using archiCad::ui::UIDialog;
using tsltest::LoopbackHttpServer;
using tsltest::UpdatePageLook;

// Runs the modal update page with a scripted user and checks what it shows and what its buttons
// do. Actions and the closing answer are queued first, because the call that opens the dialog
// returns only after it is closed; meanwhile the observer Look records the page at each action.
// The recorded looks, the shell requests and the stored skipped version are then read after the
// call. Most tests go through the update check and a loopback server, while the last opens the
// page directly. The records are shared state, so they are emptied between tests and between
// cases.
const std::string kVersions = "Version 3.0.19\nfix A\nfix B\nVersion 3.0.18\nold\n";
// What the page should show of the served text: the block of the newest version, cut before the
// next version's heading and without the final line break.
const std::string kChanges = "Version 3.0.19\nfix A\nfix B";

// Something more to do with the open page at each look (a picture, a rebuild).
std::function<void(int16_t dialogId)> alsoAtLook;

// The look is recorded before the extra step runs, so a hook can count the recorded looks to tell
// which one it is in. An id of 0 means that no update dialog is open, and the hook is skipped.
void Look(const dg::UserAction& action)
{
    tsltest::LookAtUpdatePage(action);
    const int16_t id = tsltest::OpenUpdateDialog();
    if (id != 0 && alsoAtLook) alsoAtLook(id);
}

class PageUpdateTest : public tsltest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        dg::Reset();
        UIDialog::Reset();
        // The returned list is dropped on purpose: taking the requests empties it, so links opened
        // earlier do not count here.
        win::TakeShellRequests();
        tsltest::UpdatePageLooks().clear();
        alsoAtLook = nullptr;
        dg::SetActionObserver(&Look);
        plugin::Settings settings;
        settings.downloadPage = tutil::Unscramble("http://127.0.0.1/download.html");
        settings.downloadServer = tutil::Unscramble("http://127.0.0.1");
        settings.downloadPageName = tutil::Unscramble("get");
        ASSERT_TRUE(plugin::WriteSettings(settings));
        // Serves twice: TearDown puts it back, and the click test compares with it to show that
        // nothing was skipped.
        skippedBefore_ = globals().lastSkippedUpdate;
    }
    void TearDown() override
    {
        globals().lastSkippedUpdate = skippedBefore_;
        alsoAtLook = nullptr;
        dg::SetActionObserver(nullptr);
        dg::ClearUserActions();
        // The update check holds a pointer to this fixture's server_, which goes away with the
        // fixture, so the pointer is withdrawn here.
        UpdateCheck::UseServer(nullptr);
        dg::Reset();
        UIDialog::Reset();
        EditorTest::TearDown();
    }
    static plugin::Globals& globals() { return plugin::Globals::Instance(); }
    // The description is kept in a member because only its address is handed over, and it has to
    // stay valid until TearDown. The port is asked of the running server.
    void Serve(LoopbackHttpServer& server)
    {
        server_ = {"127.0.0.1", "/versions", server.Port(), 0.3};
        UpdateCheck::UseServer(&server_);
    }
    // Queues a wait, which does nothing to the page but gives the observer one more look at it.
    static void Pause()
    {
        dg::UserAction pause;
        pause.kind = dg::UserActionKind::wait;
        pause.value = 1;
        dg::QueueUserAction(pause);
    }

    UpdateCheck::Server server_;
    std::string skippedBefore_;
};

TEST_F(PageUpdateTest, TheCheckShowsThePageOfItsLayoutsSizeAndSkipStoresTheOfferedVersion)
{
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kVersions)}});
    Serve(server);
    const std::string folder = tsltest::PictureFolder("update");
    std::vector<std::string> pictures;
    alsoAtLook = [&](int16_t id) {
        // The hook may run at several looks, and the pictures are written at the first one only.
        // The lambda holds references to this test's locals, so it must not be called after the
        // test body; TearDown clears it.
        if (!pictures.empty()) return;
        std::string error;
        ASSERT_TRUE(dg::WriteSnapshots(folder, 1, pictures, error)) << error;
        const dg::Picture picture = dg::PaintDialog(id);
        EXPECT_EQ(picture.width, 598);
        EXPECT_EQ(picture.height, 415);
        EXPECT_GT(tsltest::DarkPixels(picture, {4, 4, 420, 60}), 0) << "the main text shows";
    };
    // Answer 3 is the third button, "Skip This Update". It has to be queued before the check,
    // which blocks while the dialog is open.
    tsltest::AnswerUpdatePage(3);
    UpdateCheck::CheckForUpdates(globals(), true);
    for (const std::string& file : pictures) std::cout << "update picture: " << file << "\n";

    EXPECT_EQ(globals().lastSkippedUpdate, "3.0.19");
    const std::vector<UIDialog::Shown> shown = UIDialog::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pageName, "update");
    EXPECT_EQ(shown[0].title, "Tessaline - Check for Updates");
    const std::vector<UpdatePageLook> looks = tsltest::TakeFirstUpdatePageLooks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].width, 598);
    EXPECT_EQ(looks[0].height, 415);
    EXPECT_EQ(looks[0].growType, 3);
    EXPECT_EQ(looks[0].mainText,
              "Your Tessaline version 3.0.18 is not up-to-date. New version is available for download.");
    EXPECT_EQ(looks[0].changes, kChanges);
    EXPECT_FALSE(pictures.empty());
}

TEST_F(PageUpdateTest, OnlyClicksOnTheDownloadButtonsActAndTheDialogStaysOpen)
{
    const std::string versionDownload = "http://127.0.0.1/get?command=download&sys=win&acVersion=26";
    // The double click aims at a button that does open a link on a single click, so its empty list
    // shows that the kind of action decides as well as the item.
    const struct {
        const char* what;
        dg::UserActionKind kind;
        std::string itemText;
        std::vector<std::string> opened;
    } cases[] = {
        {"click on the new version's download",
         dg::UserActionKind::click,
         "Download latest Version",
         {versionDownload}},
        {"click on the download page",
         dg::UserActionKind::click,
         "Open Download Page",
         {"http://127.0.0.1/download.html"}},
        {"double click on a download button", dg::UserActionKind::doubleClick, "Open Download Page", {}},
        {"click on the list's caption", dg::UserActionKind::click, "List of Changes", {}},
        {"typing into the change list", dg::UserActionKind::typeText, kChanges, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a server of its own, since it is given a single reply and each case makes
        // a check.
        LoopbackHttpServer server({{LoopbackHttpServer::Ok(kVersions)}});
        Serve(server);
        Pause();
        dg::UserAction action;
        action.kind = c.kind;
        action.itemText = c.itemText;
        action.text = "edited";
        dg::QueueUserAction(action);
        Pause();
        // Closes the dialog with the second button once the queued actions are done. Unlike the
        // third, it leaves the skipped version alone.
        UIDialog::QueueAnswer({{}, 2});  // then "Cancel"
        UpdateCheck::CheckForUpdates(globals(), true);

        std::vector<std::string> opened;
        for (const win::ShellRequest& request : win::TakeShellRequests()) opened.push_back(request.file);
        EXPECT_EQ(opened, c.opened);
        // Looked at after the first pause, the action and the second pause: open all along.
        EXPECT_EQ(tsltest::UpdatePageLooks().size(), 3u);
        // The looks add up over the cases, and the count of three above holds for one case only.
        tsltest::UpdatePageLooks().clear();
        EXPECT_EQ(globals().lastSkippedUpdate, skippedBefore_);
    }
}

TEST_F(PageUpdateTest, ARebuildOfItsItemsShowsTheSameTextsAndAnEmptyListStaysEmpty)
{
    for (const std::string& changes : {kChanges, std::string()}) {
        SCOPED_TRACE(changes);
        alsoAtLook = [](int16_t id) {
            // At the first look the record already holds that look, so the size is 1 and the items
            // are rebuilt. The second look then sees the rebuilt items, and the size of 2 prevents
            // another rebuild.
            if (tsltest::UpdatePageLooks().size() == 1) archiCad::ui::UIContext::Get().FindDialogById(id)->Rebuild();
        };
        Pause();
        Pause();
        UIDialog::QueueAnswer({{}, 1});
        auto page = std::make_unique<ui::PageUpdate>("update", "Tessaline - Check for Updates", "3.0.19", changes);
        // The page passes into the dialog's ownership, so it is not used after this call. The
        // result is the number of the answering button, here the queued 1 for "OK".
        EXPECT_EQ(UIDialog::OpenModal(std::move(page), 0, 0, "OK", "Cancel", "Skip This Update", "", 3), 1);
        const std::vector<UpdatePageLook> looks = tsltest::UpdatePageLooks();
        tsltest::UpdatePageLooks().clear();
        // One look for each of the two pauses: before the rebuild and after it.
        ASSERT_EQ(looks.size(), 2u);
        for (const UpdatePageLook& look : looks) {
            EXPECT_EQ(look.changes, changes);
            EXPECT_EQ(look.mainText,
                      "Your Tessaline version 3.0.18 is not up-to-date. New version is available for download.");
        }
    }
}

}  // namespace
