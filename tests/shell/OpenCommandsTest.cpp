// Opening a model file in the editor: through the open dialog, a second open of the same
// file, a cancelled dialog, a damaged file with its error box, and the box's details.
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorFixture.h"
#include "Src/OpenCommands.h"
#include "libpart/te3d/Scene.h"

namespace {

using tsltest::EditorTest;

// Compares whole names, so an event that merely contains the wanted name does not count.
bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(EditorTest, FileChosenInTheOpenDialogIsActiveSelectedAndFitted)
{
    // The answer has to be queued before the command runs, because the dialog is asked inside the
    // call. With no answer queued the command returns false, as the cancelled-dialog test shows.
    host::HostOpenDialog::Get().QueueChoice({Model("cube.obj")});
    ASSERT_TRUE(plugin::CmdOpenFile());

    const std::vector<dg::OpenFileRequest> requests = host::HostOpenDialog::Get().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Tessaline - Import");
    EXPECT_FALSE(requests[0].multiple);
    // A fatal check, since the lines below index the first filter.
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_EQ(requests[0].filters[0].first, "All Formats");
    EXPECT_NE(requests[0].filters[0].second.find("*.obj"), std::string::npos);
    EXPECT_NE(requests[0].filters[0].second.find("*.glb"), std::string::npos);
    // A filter is a pair of label and pattern. "All Formats" has to come first, but this entry is
    // searched for in the whole list, so its place is left open.
    EXPECT_NE(std::find(requests[0].filters.begin(), requests[0].filters.end(),
                        std::pair<std::string, std::string>("glTF Binary (*.glb)", "*.glb")),
              requests[0].filters.end());

    te3d::Scene* scene = Document().ActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "cube");
    EXPECT_TRUE(scene->IsSelected());
    // The document and the global active scene have to name the same object. The cast brings both
    // pointers to one type for the comparison.
    EXPECT_EQ(tegl::MainActiveScene().activeScene, static_cast<t3d::Scene*>(scene));
    EXPECT_TRUE(Has(EventNames(), "camera_fitToAll"));
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(EditorTest, OpeningTheOpenFileAgainKeepsItsSceneAndFitsAgain)
{
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    te3d::Scene* first = Document().ActiveScene();
    // The result is dropped on purpose: the call takes away the events of the first open, so that
    // the fit found below belongs to the second one.
    EventNames();
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    // The same pointer means that the scene was kept and not loaded anew. One selected scene shows
    // that no second copy was added.
    EXPECT_EQ(Document().ActiveScene(), first);
    EXPECT_EQ(Document().SelectedScenes().size(), 1u);
    EXPECT_TRUE(Has(EventNames(), "camera_fitToAll"));
}

TEST_F(EditorTest, CancelledOpenDialogOpensNothing)
{
    EXPECT_FALSE(plugin::CmdOpenFile());
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(EditorTest, DamagedFileShowsTheLoaderErrorAndLeavesNoScene)
{
    EXPECT_FALSE(plugin::OpenFileInEditor(DamagedModel("broken.fbx"), ""));
    const std::vector<host::AlertRecord> alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
    const std::string& text = alerts[0].largeText;
    // A search from the end limited to position 0 is a test for the beginning. The file appears by
    // its base name, "broken", without the extension.
    EXPECT_EQ(text.rfind("While loading the file \"broken\" the loader module \"", 0), 0u) << text;
    // The loader's name between the two quotes is left open, so the end is checked apart: the
    // expected tail is 22 characters long.
    EXPECT_EQ(text.substr(text.size() - 22), "\" returned with error:") << text;
    EXPECT_EQ(text.find("<Can not find loader>"), std::string::npos) << text;
    EXPECT_EQ(alerts[0].buttons[1], "Contact us");
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_TRUE(Document().SelectedScenes().empty());
    EXPECT_FALSE(importProgressOpen);
}

// Needs no editor fixture, as the details follow from the code and text alone. A non-empty text
// wins: code 4 appears twice in the table, once giving the DLL message and once the loader's own
// words.
TEST(ImportErrorDetails, ByTheFirstErrorsCodeUnlessItHasText)
{
    const struct {
        int32_t code;
        const char* text;
        const char* details;
    } cases[] = {
        {1, "",
         "The file was saved with a newer version of the format handler!\n"
         "This Loader uses an earlier version which can not handle it!"},
        {3, "", "Missing DLL file!"},
        {4, "", "Can not Load the DLL file!"},
        {5, "", "The format of this 3d file is wrong!"},
        {2, "", "UNKNOWN error"},
        {0, "", "UNKNOWN error"},  // no error message at all
        {4, "the loader's own words", "the loader's own words"},
    };
    for (const auto& c : cases) EXPECT_EQ(plugin::ImportErrorDetails(c.code, c.text), c.details) << c.code;
}

}  // namespace
