// The update check against a scripted HTTP server on the loopback address: the version
// list's parsing, the client's time-outs and limits, the dialogs of the automatic and the
// interactive check, and the web links.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/HostNotifications.h"
#include "Src/SettingsFile.h"
#include "Src/UpdateCheck.h"
#include "Src/WebLinks.h"
#include "foundation/Unscramble.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinShell.h"
#include "tclass/ClassInfo.h"
#include "tests/common/StandInHostFixture.h"
#include "tests/common/TempFolder.h"
#include "tests/shell/LoopbackHttpServer.h"
#include "tests/shell/UpdatePageLooks.h"

namespace {

using tsltest::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

// Short enough that no test waits long for a time-out it provokes.
constexpr double kShortTimeOut = 0.3;

// The list runs newest first. With 3.0.18 running, the expected change text is the part from
// "Version 3.0.19" up to, but not including, "Version 3.0.18", without a line feed at its end.
// Many tests below compare with that exact text, so a change to this body changes their
// expectations too.
const std::string kBody = "Version 3.0.19\nfix A\nVersion 3.0.18\nold\n";

// An answered fetch can still leave both strings empty: that is how a list with nothing to offer
// looks, as opposed to a failed connection.
struct FetchResult {
    bool answered = false;
    std::string newest, changes;
};

// Runs one whole fetch over a real socket against a server that lives just for this call. The
// answer is the raw response, status line and headers included, so a caller can also script a
// malformed one.
FetchResult Fetch(const std::string& answer, const std::string& running = UpdateCheck::kRunningVersion,
                  const std::string& skipped = {}, bool onlyMain = false)
{
    LoopbackHttpServer server({{answer}});
    FetchResult result;
    result.answered = UpdateCheck::FetchNewerVersions(server.Port(), "127.0.0.1", "/versions", running, skipped,
                                                      onlyMain, result.newest, result.changes, kShortTimeOut);
    return result;
}

// One row of the parsing table. The answer is a complete HTTP response, and an empty newest
// together with empty changes means that the row expects no offer.
struct ParseCase {
    const char* what;
    std::string answer, running, skipped;
    bool onlyMain;
    std::string newest, changes;
};

TEST(UpdateCheckFetch, TheServersVersionListGivesTheNewestVersionAndItsChanges)
{
    using S = LoopbackHttpServer;
    // With the main-version filter on, 4.0.0 passes because its major number 4 is above the
    // running 3. The filter decides whether there is an offer, not which entries it lists, so the
    // changes of 3.0.19 are still part of the expected text.
    const std::string bigger = "Version 4.0.0\nmain\nVersion 3.0.19\nfix A\nVersion 3.0.18\nold\n";
    // In the "ordinary lines" row, a leading zero, a missing space, a small "v" or a word in place
    // of the number keeps a line from being a version line. Such lines are dropped before the
    // first version line and kept as change text after it, which is why "Version 3.0.019" appears
    // once in the result although it is sent twice. The text after the number, such as "beta", is
    // no part of the newest version. Lines lose their outer white space, and an empty line
    // survives only when it ends in CRLF.
    const ParseCase cases[] = {
        {"newer version", S::Ok(kBody), "3.0.18", "", false, "3.0.19", "Version 3.0.19\nfix A"},
        {"only main: same major", S::Ok(kBody), "3.0.18", "", true, "", ""},
        {"only main: newer major", S::Ok(bigger), "3.0.18", "", true, "4.0.0",
         "Version 4.0.0\nmain\nVersion 3.0.19\nfix A"},
        {"skipped version (automatic)", S::Ok(kBody), "3.0.18", "3.0.19", false, "", ""},
        {"skip of an older version", S::Ok(kBody), "3.0.18", "3.0.17", false, "3.0.19", "Version 3.0.19\nfix A"},
        {"3.0.10 > 3.0.9", S::Ok("Version 3.0.10\nx\nVersion 3.0.9\n"), "3.0.9", "", false, "3.0.10",
         "Version 3.0.10\nx"},
        {"3.1 > 3.0.18", S::Ok("Version 3.1\nx\n"), "3.0.18", "", false, "3.1", "Version 3.1\nx"},
        {"3.0.18.1 > 3.0.18", S::Ok("Version 3.0.18.1\nx\n"), "3.0.18", "", false, "3.0.18.1", "Version 3.0.18.1\nx"},
        {"nothing newer", S::Ok("Version 3.0.18\nold\n"), "3.0.18", "", false, "", ""},
        {"older first", S::Ok("Version 3.0.9\nVersion 3.0.19\n"), "3.0.18", "", false, "", ""},
        {"no version lines", S::Ok("nothing here\n"), "3.0.18", "", false, "", ""},
        {"ordinary lines",
         S::Ok("Version 3.0.019\nVersion3.0.20\nversion 3.0.21\nVersion 3.0.19 beta\nVersion 3.0.019\n"
               "Version  x\nVersion 3.0.18\n"),
         "3.0.18", "", false, "3.0.19", "Version 3.0.19 beta\nVersion 3.0.019\nVersion  x"},
        {"several spaces", S::Ok("Version   3.0.19   beta\n"), "3.0.18", "", false, "3.0.19",
         "Version   3.0.19   beta"},
        {"CRLF lines keep blank lines", S::Ok("Version 3.0.19\r\n\tfix A \r\n\r\nmore\r\nVersion 3.0.18\r\n"), "3.0.18",
         "", false, "3.0.19", "Version 3.0.19\nfix A\n\nmore"},
        {"bare blank lines drop", S::Ok("Version 3.0.19\n\nfix A\n"), "3.0.18", "", false, "3.0.19",
         "Version 3.0.19\nfix A"},
        {"headers ending in bare line feeds", S::Ok(kBody, "\n"), "3.0.18", "", false, "", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FetchResult result = Fetch(c.answer, c.running, c.skipped, c.onlyMain);
        // Every row must count as answered, also those that offer nothing. The interactive check
        // depends on this difference: no newer version gives the up-to-date alert, a failed fetch
        // the connection error.
        EXPECT_TRUE(result.answered);
        EXPECT_EQ(result.newest, c.newest);
        EXPECT_EQ(result.changes, c.changes);
    }
}

// The rows with a body carry a list that would offer 3.0.19, so a looser test of the status line
// would show up as a version here. The last two rows cover an answer cut off inside the line end
// and a connection that delivers no bytes.
TEST(UpdateCheckFetch, AnAnswerWithoutTheExact200StatusLineFails)
{
    const std::string answers[] = {
        "HTTP/1.1 200 OK\nContent-Type: text/plain\n\n" + kBody,  // bare line feed after the status
        "HTTP/1.1 404 Not Found\r\n\r\n" + kBody,
        "HTTP/1.0 200 OK\r\n\r\n" + kBody,
        "HTTP/1.1 200 OK\r",
        "",
    };
    for (const std::string& answer : answers) {
        // For the empty answer this is still valid, since substr accepts a start equal to the
        // length and gives an empty label.
        SCOPED_TRACE(answer.substr(0, 20));
        const FetchResult result = Fetch(answer);
        EXPECT_FALSE(result.answered);
        EXPECT_TRUE(result.newest.empty());
        EXPECT_TRUE(result.changes.empty());
    }
}

// HttpGet hands back the response as it arrived, with status line and headers. Taking it apart is
// left to the version fetch, so the comparison is with the full scripted answer.
TEST(UpdateCheckFetch, TheRequestIsOneGetWithTheHostHeaderOnly)
{
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}});
    std::string response;
    ASSERT_TRUE(UpdateCheck::HttpGet(server.Port(), "127.0.0.1", "/tessaline/versions", response, kShortTimeOut));
    EXPECT_EQ(response, LoopbackHttpServer::Ok(kBody));
    // The request is compared byte for byte, so an added header, even a harmless one, fails here.
    // It does not ask the server to close the connection, and HTTP/1.1 keeps connections open by
    // default, which makes the time-out case of the next test a normal one.
    EXPECT_EQ(server.Requests(),
              std::vector<std::string>{"GET /tessaline/versions HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"});
}

// Here the time-out ends the reading but is no failure: what has arrived by then is parsed like an
// answer whose connection was closed. Only when nothing arrives, as in the test after this one,
// does the time-out make the request fail.
TEST(UpdateCheckFetch, AServerThatKeepsTheConnectionOpenEndsTheReadAtTheTimeOut)
{
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody), LoopbackHttpServer::After::holdOpen}});
    std::string newest, changes;
    EXPECT_TRUE(UpdateCheck::FetchNewerVersions(server.Port(), "127.0.0.1", "/", "3.0.18", "", false, newest, changes,
                                                kShortTimeOut));
    EXPECT_EQ(newest, "3.0.19");
    EXPECT_EQ(changes, "Version 3.0.19\nfix A");
}

TEST(UpdateCheckFetch, AServerThatNeverAnswersFailsAfterTheTimeOut)
{
    Reply silent;
    silent.answers = false;
    LoopbackHttpServer server({silent});
    // The old text proves that a failed request clears the caller's string; with an empty one the
    // check below would pass even if nothing were written.
    std::string response = "stale";
    EXPECT_FALSE(UpdateCheck::HttpGet(server.Port(), "127.0.0.1", "/", response, kShortTimeOut));
    EXPECT_TRUE(response.empty());
}

TEST(UpdateCheckFetch, AnAnswerAboveTheLimitIsRefused)
{
    // 2 << 20 is 2,097,152, so the filler alone is 2 MiB and the list and headers push the answer
    // above that. The list stands at the front, so an answer that was merely cut at the limit
    // would still parse; the test demands a refusal with an empty response.
    const std::string body = kBody + std::string(2 << 20, 'x');
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(body)}});
    std::string response;
    EXPECT_FALSE(UpdateCheck::HttpGet(server.Port(), "127.0.0.1", "/", response, kShortTimeOut));
    EXPECT_TRUE(response.empty());
}

TEST(UpdateCheckFetch, NoServerOrAnEmptyHostFails)
{
    uint16_t closedPort = 0;
    {
        // The server gets a scope of its own so that it is gone before the request is made. That
        // leaves a port number that was valid a moment ago but has no listener now.
        LoopbackHttpServer gone({});
        closedPort = gone.Port();
    }
    std::string response;
    EXPECT_FALSE(UpdateCheck::HttpGet(closedPort, "127.0.0.1", "/", response, kShortTimeOut));
    EXPECT_FALSE(UpdateCheck::HttpGet(80, "", "/", response, kShortTimeOut));
}

// The check with its dialogs, on a global state object of the test's own, with a fresh
// Documents folder for the settings and the stand-in host answering the alerts.
class UpdateCheckDialogs : public tsltest::StandInHostTest {
protected:
    // As at the add-on's start: the update page reads its layout through the control classes.
    static void SetUpTestSuite()
    {
        // GoogleTest runs this once per suite, not per test. The derived fixture further down
        // inherits it and forms a second suite, so both calls have to work when repeated in one
        // process.
        plugin::RegisterClasses();
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    // The alerts, shell requests and looks are kept outside the fixture, so what an earlier test
    // left there is thrown away before this one counts its own.
    void SetUp() override
    {
        StandInHostTest::SetUp();
        // The folder is a member and GoogleTest builds a new fixture for each test, so a test
        // starts without a settings file unless it writes one. The last argument lets the new
        // folder replace the one set by the test before.
        setenv("TSL_DOCUMENTS_FOLDER", documents_.Host().c_str(), 1);
        archiCad::ui::UIDialog::Reset();
        win::TakeShellRequests();
        tsltest::UpdatePageLooks().clear();
        // Without this observer no looks are recorded, and the tests would have no change list to
        // compare once the page has closed.
        dg::SetActionObserver(&tsltest::LookAtUpdatePage);
    }
    void TearDown() override
    {
        dg::SetActionObserver(nullptr);
        dg::ClearUserActions();
        // The update check was given a pointer to this fixture's server record, so it must let go
        // of it before the fixture is destroyed.
        UpdateCheck::UseServer(nullptr);
        archiCad::ui::UIDialog::Reset();
        StandInHostTest::TearDown();
    }

    // Sends later checks to the loopback server in place of the one in the settings, and shortens
    // the time-out from the configured 5 seconds to 0.3. Only the pointer is handed over, so the
    // record is a member that lasts as long as the test.
    void Serve(LoopbackHttpServer& server)
    {
        server_ = {"127.0.0.1", "/versions", server.Port(), kShortTimeOut};
        UpdateCheck::UseServer(&server_);
    }
    // The UI thread's message loop, until the automatic check has shown its outcome.
    static void RunUntilAutomaticCheckEnds()
    {
        // The pending flag is tested before each wait because GetMessageW blocks until a message
        // comes; asking for one more after the check has ended could hang the test. A quit message
        // also ends the loop, since GetMessageW then returns 0.
        win::MSG message;
        while (UpdateCheck::AutomaticCheckPending() && win::GetMessageW(&message, nullptr, 0, 0))
            win::DispatchMessageW(&message);
    }
    // The page that was shown, and the change list that the first look at it found.
    static void ExpectUpdatePage(const archiCad::ui::UIDialog::Shown& shown, const tsltest::UpdatePageLook& look,
                                 const std::string& changes)
    {
        EXPECT_EQ(shown.pageName, "update");
        EXPECT_EQ(shown.title, "Tessaline - Check for Updates");
        // The change list is taken from the look recorded while the page was open.
        EXPECT_EQ(look.changes, changes);
        // The order of the buttons gives the numbers that the tests pass to AnswerUpdatePage: 1 is
        // "OK", 2 is "Cancel" and 3 is "Skip This Update".
        EXPECT_EQ(shown.buttons, (std::vector<std::string>{"OK", "Cancel", "Skip This Update"}));
        EXPECT_EQ(shown.width, 0);
        EXPECT_EQ(shown.height, 0);
    }

    tsltest::TempFolder documents_;
    UpdateCheck::Server server_;
    plugin::Globals globals;
};

// Each check makes one request, so the server is given two equal answers. The second check must
// show the page again, because "OK" in the first one stored no version to skip.
TEST_F(UpdateCheckDialogs, ANewerVersionShowsTheUpdatePageAndSkipStoresIt)
{
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}, {LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    tsltest::AnswerUpdatePage(1);  // "OK" changes nothing
    UpdateCheck::CheckForUpdates(globals, true);
    EXPECT_TRUE(globals.lastSkippedUpdate.empty());
    tsltest::AnswerUpdatePage(3);
    UpdateCheck::CheckForUpdates(globals, true);
    EXPECT_EQ(globals.lastSkippedUpdate, "3.0.19");

    const std::vector<archiCad::ui::UIDialog::Shown> shown = archiCad::ui::UIDialog::TakeShown();
    // Several looks can be recorded while one page is open. This keeps the first for each dialog,
    // so that the entries pair up by index with the shown pages below.
    const std::vector<tsltest::UpdatePageLook> looks = tsltest::TakeFirstUpdatePageLooks();
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(looks.size(), 2u);
    for (size_t i = 0; i < shown.size(); ++i) ExpectUpdatePage(shown[i], looks[i], "Version 3.0.19\nfix A");
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_GT(globals.updateCheckSeconds, 0.0f);
}

TEST_F(UpdateCheckDialogs, TheUpdatePagesControlsOpenTheDownloadPages)
{
    plugin::Settings settings;
    // The settings hold scrambled text, and the tests produce it by passing the plain text through
    // Unscramble. The addresses expected below are the plain ones again.
    settings.downloadPage = tutil::Unscramble("http://127.0.0.1/download.html");
    settings.downloadServer = tutil::Unscramble("http://127.0.0.1");
    settings.downloadPageName = tutil::Unscramble("get");
    ASSERT_TRUE(plugin::WriteSettings(settings));
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    // The two controls are pressed in this order before "Cancel" closes the page, and the shell
    // requests are expected in the same order.
    tsltest::AnswerUpdatePage(2, {"Open Download Page", "Download latest Version"});
    UpdateCheck::CheckForUpdates(globals, true);
    EXPECT_TRUE(globals.lastSkippedUpdate.empty());  // "Cancel"
    const std::vector<win::ShellRequest> opened = win::TakeShellRequests();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].file, "http://127.0.0.1/download.html");
    // The address is put together from the settings: the server, a slash and the page name "get",
    // followed by the query for this platform and host version.
    EXPECT_EQ(opened[1].file, "http://127.0.0.1/get?command=download&sys=win&acVersion=26");
    for (const auto& request : opened) EXPECT_EQ(request.show, win::SW_SHOWNORMAL);
}

TEST_F(UpdateCheckDialogs, AnInteractiveCheckReportsUpToDateAndOffersASkippedVersion)
{
    // The answers are used in order: the first list names nothing above 3.0.18, the second offers
    // 3.0.19.
    LoopbackHttpServer server({{LoopbackHttpServer::Ok("Version 3.0.18\n")}, {LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    UpdateCheck::CheckForUpdates(globals, true);
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, -3);
    EXPECT_EQ(alerts[0].title, "Tessaline - Check for Updates");
    EXPECT_EQ(alerts[0].largeText, "Your Tessaline version is up-to-date");
    EXPECT_EQ(alerts[0].smallText, "");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(alerts[0].buttons[1], "");

    // An interactive check offers the version even though the user has skipped it. The automatic
    // check stays silent in the same situation, as a later test shows.
    globals.lastSkippedUpdate = "3.0.19";
    tsltest::AnswerUpdatePage(1);
    UpdateCheck::CheckForUpdates(globals, true);
    const auto shown = archiCad::ui::UIDialog::TakeShown();
    const auto looks = tsltest::TakeFirstUpdatePageLooks();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(looks.size(), 1u);
    ExpectUpdatePage(shown[0], looks[0], "Version 3.0.19\nfix A");
}

TEST_F(UpdateCheckDialogs, AFailedInteractiveCheckReportsTheConnectionErrorWithTheConfiguredServer)
{
    // No settings file: no server, so the interactive check cannot connect.
    UpdateCheck::CheckForUpdates(globals, true);
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, -1);
    EXPECT_EQ(alerts[0].title, "Tessaline - Connection Error");
    EXPECT_EQ(alerts[0].largeText, "Tessaline was not able to connect to the Update Server.");
    // The text names port 80, the same port that ConfiguredServer returns, so the two have to
    // change together.
    EXPECT_EQ(alerts[0].smallText, "Maybe TCP port 80 (our communication port) is blocked by a Firewall.");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    EXPECT_EQ(alerts[0].buttons[1], "");
    EXPECT_TRUE(archiCad::ui::UIDialog::TakeShown().empty());
}

TEST_F(UpdateCheckDialogs, TheConfiguredServerComesUnscrambledFromTheSettingsOnPort80)
{
    plugin::Settings settings;
    settings.updateServerHost = tutil::Unscramble("updates.example.invalid");
    settings.updateServerPath = tutil::Unscramble("/tessaline/versions.txt");
    ASSERT_TRUE(plugin::WriteSettings(settings));
    // This only reads the settings and opens no connection. The host ends in the reserved name
    // "invalid", which never resolves.
    const UpdateCheck::Server server = UpdateCheck::ConfiguredServer();
    EXPECT_EQ(server.host, "updates.example.invalid");
    EXPECT_EQ(server.path, "/tessaline/versions.txt");
    EXPECT_EQ(server.port, 80);
    EXPECT_EQ(server.timeOutSeconds, 5.0);
}

// The four answers are used in order, one per check, so each check has to end before the next one
// starts.
TEST_F(UpdateCheckDialogs, AnAutomaticCheckShowsOnlyANewerVersionNotSkipped)
{
    Reply failing{"HTTP/1.1 500 Internal Server Error\r\n\r\n"};
    LoopbackHttpServer server({{LoopbackHttpServer::Ok("Version 3.0.18\n")},
                               failing,
                               {LoopbackHttpServer::Ok(kBody)},
                               {LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    UpdateCheck::CheckForUpdates(globals, false);  // up to date: silent
    RunUntilAutomaticCheckEnds();
    UpdateCheck::CheckForUpdates(globals, false);  // failure: silent
    RunUntilAutomaticCheckEnds();
    globals.lastSkippedUpdate = "3.0.19";
    UpdateCheck::CheckForUpdates(globals, false);  // skipped: silent
    RunUntilAutomaticCheckEnds();
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    EXPECT_TRUE(archiCad::ui::UIDialog::TakeShown().empty());

    // A skipped version hides only itself, not later ones: with 3.0.18 stored, 3.0.19 is offered
    // again, and the third button then replaces the stored value.
    globals.lastSkippedUpdate = "3.0.18";
    // The answer is queued before the check starts because the page opens while the message loop
    // runs, and the test gets control back only after it has closed.
    tsltest::AnswerUpdatePage(3);
    UpdateCheck::CheckForUpdates(globals, false);
    RunUntilAutomaticCheckEnds();
    const auto shown = archiCad::ui::UIDialog::TakeShown();
    const auto looks = tsltest::TakeFirstUpdatePageLooks();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(looks.size(), 1u);
    ExpectUpdatePage(shown[0], looks[0], "Version 3.0.19\nfix A");
    EXPECT_EQ(globals.lastSkippedUpdate, "3.0.19");
    // Four requests prove that the three silent checks did reach the server and were not silent
    // for want of a connection.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(UpdateCheckDialogs, AnAutomaticCheckThatIsDisabledOrHasNoServerMakesNoConnection)
{
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    globals.autoCheckUpdate = 2;  // "disabled"
    UpdateCheck::CheckForUpdates(globals, false);
    EXPECT_FALSE(UpdateCheck::AutomaticCheckPending());
    UpdateCheck::UseServer(nullptr);  // the settings name no server
    // Switched on again, so that the missing server is the only thing left to stop this second
    // check.
    globals.autoCheckUpdate = 0;
    UpdateCheck::CheckForUpdates(globals, false);
    EXPECT_FALSE(UpdateCheck::AutomaticCheckPending());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(UpdateCheckDialogs, OnlyMainVersionsOffersANewerMajorVersionOnly)
{
    // With 3.0.18 running, the first list offers only 3.0.19 and stays silent because the major
    // number is equal. The second puts 4.0.0 in front, and its change list then includes the
    // 3.0.19 entry too.
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}, {LoopbackHttpServer::Ok("Version 4.0.0\n" + kBody)}});
    Serve(server);
    globals.autoCheckUpdate = 1;  // "onlyMainVersion"
    UpdateCheck::CheckForUpdates(globals, false);
    RunUntilAutomaticCheckEnds();
    EXPECT_TRUE(archiCad::ui::UIDialog::TakeShown().empty());
    tsltest::AnswerUpdatePage(1);
    UpdateCheck::CheckForUpdates(globals, false);
    RunUntilAutomaticCheckEnds();
    const auto shown = archiCad::ui::UIDialog::TakeShown();
    const auto looks = tsltest::TakeFirstUpdatePageLooks();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(looks.size(), 1u);
    ExpectUpdatePage(shown[0], looks[0], "Version 4.0.0\nVersion 3.0.19\nfix A");
}

// The project notifications run the automatic check of the global state once per load,
// with the first project that is created, reset or opened.
class UpdateCheckOnProjectEvents : public UpdateCheckDialogs {};

TEST_F(UpdateCheckOnProjectEvents, TheFirstNewOrOpenedProjectRunsTheAutomaticCheckOnce)
{
    // The notifications work on the process-wide state, not on the fixture's own object. Its
    // setting outlives this test, so the old value is kept and put back at the end.
    plugin::Globals& instance = plugin::Globals::Instance();
    const int16_t before = instance.autoCheckUpdate;
    instance.autoCheckUpdate = 0;
    // The second answer is there for a check that must not happen: an unwanted repeat would be
    // served and show up in the request count below.
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}, {LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    EXPECT_EQ(OnProjectEvent(0x20), NoError);  // a closed project does not check
    EXPECT_FALSE(UpdateCheck::AutomaticCheckPending());
    EXPECT_EQ(OnProjectEvent(4), NoError);
    RunUntilAutomaticCheckEnds();
    // Later events still return NoError; they just start no further check.
    for (int32_t kind : {1, 2, 4}) EXPECT_EQ(OnProjectEvent(kind), NoError);
    EXPECT_FALSE(UpdateCheck::AutomaticCheckPending());
    ASSERT_EQ(archiCad::ui::UIDialog::TakeShown().size(), 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
    instance.autoCheckUpdate = before;
}

TEST_F(UpdateCheckOnProjectEvents, ADisabledCheckNeverRunsAndTheFirstProjectUsesItsTurn)
{
    plugin::Globals& instance = plugin::Globals::Instance();
    const int16_t before = instance.autoCheckUpdate;
    LoopbackHttpServer server({{LoopbackHttpServer::Ok(kBody)}});
    Serve(server);
    // The check is disabled when the first project event comes, and that event still uses up the
    // one turn. Switching the check on afterwards therefore brings no request with the second
    // event.
    instance.autoCheckUpdate = 2;
    EXPECT_EQ(OnProjectEvent(1), NoError);
    instance.autoCheckUpdate = 0;
    EXPECT_EQ(OnProjectEvent(2), NoError);
    EXPECT_FALSE(UpdateCheck::AutomaticCheckPending());
    EXPECT_TRUE(server.Requests().empty());
    instance.autoCheckUpdate = before;
}

TEST(WebLinks, TheVersionDownloadNamesThisBuildsHostVersion)
{
    tsltest::TempFolder documents;
    setenv("TSL_DOCUMENTS_FOLDER", documents.Host().c_str(), 1);
    plugin::Settings settings;
    settings.downloadServer = tutil::Unscramble("http://127.0.0.1");
    settings.downloadPageName = tutil::Unscramble("download");
    settings.manualPage = tutil::Unscramble("http://127.0.0.1/manual.html");
    ASSERT_TRUE(plugin::WriteSettings(settings));
    EXPECT_EQ(WebLinks::DownloadBaseAddress(), "http://127.0.0.1/download");
    EXPECT_EQ(WebLinks::VersionDownloadAddress(), "http://127.0.0.1/download?command=download&sys=win&acVersion=26");
    // Empties the record of shell requests, so that only the two calls below can add to it.
    win::TakeShellRequests();
    WebLinks::OpenManualPage();
    WebLinks::OpenDownloadPage();  // no address configured: nothing opens
    const std::vector<win::ShellRequest> opened = win::TakeShellRequests();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, "http://127.0.0.1/manual.html");
}

TEST(WebLinks, OnlyWebAddressesReachTheShell)
{
    tsltest::TempFolder documents;
    setenv("TSL_DOCUMENTS_FOLDER", documents.Host().c_str(), 1);
    // A web address needs the http or https scheme in either case, directly at the start, and
    // something after the slashes. The shell would also start programs and open local or shared
    // files, so paths, file addresses and a bare page name must not reach it; the address with a
    // leading space is refused, not trimmed.
    const struct {
        std::string address;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1/manual.html", true},
        {"HTTPS://127.0.0.1/manual.html", true},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"file:///C:/Users/Public/run.bat", false},
        {"\\\\server\\share\\tool.exe", false},
        {"manual.html", false},
        {"http://", false},
        {" http://127.0.0.1/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        plugin::Settings settings;
        // The settings file is written anew for each row, so this relies on OpenManualPage seeing
        // the current file at each call.
        settings.manualPage = tutil::Unscramble(c.address);
        ASSERT_TRUE(plugin::WriteSettings(settings));
        win::TakeShellRequests();
        WebLinks::OpenManualPage();
        const std::vector<win::ShellRequest> opened = win::TakeShellRequests();
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            // The address must arrive unchanged, so "HTTPS" keeps its capitals.
            EXPECT_EQ(opened[0].file, c.address);
        }
    }
}

}  // namespace
