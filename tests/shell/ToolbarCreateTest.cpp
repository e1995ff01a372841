// The toolbar's create command: the create page's answer, the part written with the success
// alert that names the Object tool only when the host really made the new part its default
// and switched the toolbox to it, nothing written on a cancel, and a part of the scene's
// name updated instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/HostProjectInfo.h"
#include "platform/standin/LibPartBuilder.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

// Compared whole as an alert's large text, and searched for as a substring where a failed write
// must not report success.
constexpr const char* kCreated = "Import was SUCCESSFUL, the new Library part is READY to be used!";
constexpr const char* kToolText =
    "Object Tool was automatically activated, you can start to place new library instances on the current Floor "
    "or inside the 3D Window.";

// The create page as the scripted user answers it.
struct PageAnswer {
    // 1 creates the part; 0 and 2 both count as a cancel.
    int16_t result = 1;
    bool overwrite = false;
    // Counts the calls, so a test can tell a page that was cancelled from one that was never
    // shown.
    int asked = 0;
} answer;

// A plain function, as the page's hook is set from a function address; it therefore shares its
// state with the tests through the file-level answer. The overwrite choice is handed back even
// when the result is a cancel.
int16_t AnswerCreatePage(bool& overwrite)
{
    ++answer.asked;
    overwrite = answer.overwrite;
    return answer.result;
}

// Replaces the create page with the scripted answer, so the tests run the whole create command
// without a dialog. Unless a test changes it, the answer is "create, do not overwrite".
class ToolbarCreate : public tsltest::ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        if (HasFatalFailure()) return;
        // The answer outlives a single test, so the result, the overwrite choice and the count all
        // start afresh here.
        answer = {};
        // Has to follow the base SetUp, which installs the real page; the base TearDown puts that
        // one back.
        ui::PageOptions::askCreatePage = &AnswerCreatePage;
        host::LibPartBuilder::Get().refuseSave = false;
    }
    void TearDown() override
    {
        // The builder is shared by all tests, and this runs even when an ASSERT ended the test
        // early, so a refused save cannot leak into the next one.
        host::LibPartBuilder::Get().refuseSave = false;
        ToolbarTest::TearDown();
    }
    // The tests read a result above 0 as a listed part and -1 as no such part.
    static int32_t PartIndex(const std::string& name)
    {
        return achost::FindLibraryPartIndex(achost::ToUniString(name), false);
    }
    // One line per alert, "kind title: large text / small text". An alert without small text still
    // ends in " / ", which the expected strings have to include.
    static std::vector<std::string> AlertLines()
    {
        std::vector<std::string> lines;
        for (const host::AlertRecord& alert : Alerts())
            lines.push_back(std::to_string(alert.kind) + " " + alert.title + ": " + alert.largeText + " / " +
                            alert.smallText);
        return lines;
    }
};

TEST_F(ToolbarCreate, CreateWritesThePartAndMakesItTheActiveObjectToolsDefault)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    te3d::Scene* scene = OpenCube("cube");
    ASSERT_NE(scene, nullptr);
    archiCad::ui::UIContext::Get().DispatchAllEvents();
    ASSERT_TRUE(Visible(*page, "toAC"));
    // Drops the events of opening the scene, so that those taken after the click come from the
    // create command.
    TakeEvents(page);

    Click(*page, "toAC");
    EXPECT_EQ(answer.asked, 1);
    const int32_t index = PartIndex("cube");
    ASSERT_GT(index, 0) << "the host lists the new part";
    EXPECT_EQ(AlertLines(), (std::vector<std::string>{"-3 Tessaline: " + std::string(kCreated) + " / " + kToolText}));
    const host::HostProject& project = host::HostProject::Get();
    EXPECT_EQ(project.objectDefault.libInd, index);
    EXPECT_EQ(project.objectDefault.objectValue, 5);
    // Exactly one switch: the tool is activated once, not once for the default and again for the
    // toolbox.
    ASSERT_EQ(project.toolboxSwitches.size(), 1u);
    EXPECT_EQ(project.toolboxSwitches[0].type.typeID, API_ObjectID);
    EXPECT_EQ(project.toolboxSwitches[0].type.variationID, 0);
    EXPECT_EQ(project.activeToolType, API_ObjectID);
    const std::vector<std::string> events = TakeEvents(page);
    EXPECT_NE(std::find(events.begin(), events.end(), "item_selectionChanged (page)"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "itemValueChanged (page)"), events.end());
    // The scene is now the part's: the toolbar offers its update.
    archiCad::ui::UIContext::Get().DispatchAllEvents();
    EXPECT_NE(scene->sourceScene, nullptr);
    EXPECT_TRUE(Visible(*page, "update"));
    EXPECT_FALSE(Visible(*page, "toAC"));
}

// Two conditions decide the small text: the preference and the host's consent. A refused switch is
// still recorded as one attempt, so the second case expects a count of 1 but no tool text; with
// the preference off no attempt is made.
TEST_F(ToolbarCreate, TheObjectToolIsNamedOnlyWhenTheHostActivatedIt)
{
    const struct {
        const char* what;
        bool setAndActivate, refuseSwitch;
        bool toolText;
        size_t switches;
    } cases[] = {
        {"the tool activated", true, false, true, 1},
        {"the toolbox switch refused", true, true, false, 1},
        {"the preference off", false, false, false, 0},
    };
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::HostProject& project = host::HostProject::Get();
        project.toolboxSwitches.clear();
        project.refuseToolboxSwitch = c.refuseSwitch;
        plugin::Globals::Instance().setAndActivateObjectTool = c.setAndActivate;
        // The names run part1, part2, part3, because a name already taken would lead to an update
        // instead of a new part.
        ASSERT_NE(OpenCube("part" + std::to_string(++n)), nullptr);
        // Alerts pile up over the cases, so only those added after this count belong to the
        // current one.
        const size_t before = Alerts().size();
        page->CreateLibraryObject();
        // Copied once, so that both iterators below belong to the same vector.
        const std::vector<host::AlertRecord> all = Alerts();
        const std::vector<host::AlertRecord> alerts(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].largeText, kCreated);
        EXPECT_EQ(alerts[0].smallText, c.toolText ? kToolText : "");
        EXPECT_EQ(project.toolboxSwitches.size(), c.switches);
    }
}

TEST_F(ToolbarCreate, ACancelledPageOrAMissingSceneWritesNothing)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    // Called directly, since without a scene the toolbar does not offer the create button to
    // click.
    page->CreateLibraryObject();
    EXPECT_EQ(answer.asked, 0) << "no scene: the page is not shown";

    ASSERT_NE(OpenCube("cube"), nullptr);
    TakeEvents(page);
    for (int16_t result : {0, 2}) {
        answer.result = result;
        page->CreateLibraryObject();
    }
    // The count is a running total: none from the call without a scene, then one for each of the
    // two cancels.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(PartIndex("cube"), -1);
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty());
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(TakeEvents(page).empty());
}

TEST_F(ToolbarCreate, AFailedWriteShowsNoSuccessAndLeavesTheObjectToolAlone)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(OpenCube("cube"), nullptr);
    TakeEvents(page);
    // Refused only after the cube is open, so the failure falls on writing the part.
    host::LibPartBuilder::Get().refuseSave = true;
    page->CreateLibraryObject();
    // Other alerts may appear; the rule is only that none of them carries the success text.
    for (const std::string& line : AlertLines()) EXPECT_EQ(line.find(kCreated), std::string::npos) << line;
    EXPECT_TRUE(host::HostProject::Get().toolboxSwitches.empty());
    // The default still has library index 0, so it was not pointed at a part that does not exist.
    EXPECT_EQ(host::HostProject::Get().objectDefault.libInd, 0);
    const std::vector<std::string> events = TakeEvents(page);
    EXPECT_NE(std::find(events.begin(), events.end(), "itemValueChanged (page)"), events.end()) << "posted anyway";
}

TEST_F(ToolbarCreate, CreatingUnderATakenNameUpdatesThatPart)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(OpenCube("cube"), nullptr);
    page->CreateLibraryObject();
    const int32_t index = PartIndex("cube");
    ASSERT_GT(index, 0);
    // The same model opened once more is a scene of its own, of the same name.
    ASSERT_TRUE(plugin::OpenFileInEditor(CubeNamed("cube", "again"), ""));
    te3d::Scene* again = Document().ActiveScene();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetName(), "cube");
    // With its source cleared the second scene counts as one of its own, so the command takes the
    // create path and meets the taken name there.
    again->sourceScene = nullptr;
    // The first create has already left its success alert; the comparison below starts behind it.
    const size_t alertsBefore = Alerts().size();

    answer.overwrite = true;
    page->CreateLibraryObject();
    // The updating scene is tied to the part's scene, just as after a first create, which is why
    // the toolbar offers "update" at the end.
    EXPECT_EQ(again->sourceScene, Document().FindSceneByName("cube", 0));
    EXPECT_NE(again->sourceScene, nullptr);
    EXPECT_EQ(host::HostProject::Get().undoableCommands, (std::vector<std::string>{"\"cube\" updated (NO UNDO)"}));
    const std::vector<std::string> alerts = AlertLines();
    EXPECT_EQ(std::vector<std::string>(alerts.begin() + static_cast<std::ptrdiff_t>(alertsBefore), alerts.end()),
              (std::vector<std::string>{"-3 Tessaline: The Library object has been updated! / "}));
    EXPECT_EQ(PartIndex("cube"), index) << "the same part";
    archiCad::ui::UIContext::Get().DispatchAllEvents();
    EXPECT_TRUE(Visible(*page, "update"));
}

}  // namespace

namespace {

using tsltest::ToolbarTest;

// Built on the base fixture, which leaves the real create page in place; the answers are queued at
// the dialog instead.
TEST_F(ToolbarTest, TheCreateButtonShowsTheCreatePageAndItsCreateButtonWritesThePart)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(OpenCube("cube"), nullptr);
    archiCad::ui::UIDialog::TakeShown();
    // Queued before the click, because the dialog takes its answer while the click is being
    // handled. The number is the button's place: 2 is "Cancel", 1 is "Create".
    archiCad::ui::UIDialog::QueueAnswer({{}, 2});
    Click(*page, "toAC");
    std::vector<archiCad::ui::UIDialog::Shown> shown = archiCad::ui::UIDialog::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pageName, "createLibraryObject");
    EXPECT_EQ(shown[0].title, "Tessaline - Create Library Object");
    EXPECT_EQ(shown[0].growType, 3);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Create", "Cancel"}));
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty()) << "cancelled";

    archiCad::ui::UIDialog::QueueAnswer({{}, 1});
    // The same scene is still active after the cancel, so the second click needs no new setup.
    Click(*page, "toAC");
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"cube"}));
    ASSERT_FALSE(Alerts().empty());
    EXPECT_EQ(Alerts().back().largeText, "Import was SUCCESSFUL, the new Library part is READY to be used!");
}

TEST_F(ToolbarTest, WithoutAProjectTheCreateCommandSaysSoAndShowsNoPage)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(OpenCube("cube"), nullptr);
    archiCad::ui::UIDialog::TakeShown();
    host::HostProjectInfo::Get().SetProjectOpen(false);
    page->CreateLibraryObject();
    // The project state is restored before the checks, so a failing ASSERT cannot leave later
    // tests without a project.
    host::HostProjectInfo::Get().Reset();
    EXPECT_TRUE(archiCad::ui::UIDialog::TakeShown().empty());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Tessaline - Import Error");
    EXPECT_EQ(Alerts()[0].largeText, "Please open/create an ARCHICAD project first.");
    EXPECT_TRUE(host::StandInHost::Get().LibraryPartNames().empty());
}

}  // namespace
