// The toolbar's update command: the GDL handler serves the part file afresh, the part is
// written again, the Object tool keeps using it, and one host command titled after the
// scene sets "_trigger" of every placed object of the part that has "_sclZ"; the user is
// told "The Library object has been updated!" only when all of it went through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "libpart/GdlHandler.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/LibPartBuilder.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

// Answers the create question with 1, which lets the creation go ahead, and with overwriting off.
// SetUp relies on it to write the part without a dialog.
int16_t CreateWithoutAsking(bool& overwrite)
{
    overwrite = false;
    return 1;
}

class ToolbarUpdate : public tsltest::ToolbarTest {
protected:
    // The cube written as part "cube" through the toolbar, then one object of it placed with
    // the part's parameters and "_trigger" at 5, one of it without parameters and one of
    // another part; the Object tool's default is the part with the field cleared.
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // A failed ASSERT in the base SetUp leaves that function but not this one, so the failure
        // has to be asked for before the page is used.
        if (HasFatalFailure()) return;
        ui::PageOptions::askCreatePage = &CreateWithoutAsking;
        page = OpenToolbar();
        ASSERT_NE(page, nullptr);
        scene = OpenCube("cube");
        ASSERT_NE(scene, nullptr);
        page->CreateLibraryObject();
        // Library part indices start at 1, so anything above 0 means the part was found, and its
        // record sits at index - 1 in the project's list.
        index = achost::FindLibraryPartIndex(achost::ToUniString("cube"), false);
        ASSERT_GT(index, 0);
        // Creating the part gives the scene its source scene, and with that the toolbar offers
        // updating in place of creating.
        ASSERT_NE(scene->sourceScene, nullptr);
        host::HostProject& project = host::HostProject::Get();
        // A reference to the part's own parameters. Place takes its list by value, so setting
        // "_trigger" on a placed object does not alter the part.
        const std::vector<API_AddParType>& defaults = project.libraryParts[static_cast<size_t>(index) - 1].parameters;
        ASSERT_TRUE(HasParameter(defaults, "_sclZ"));
        ASSERT_TRUE(HasParameter(defaults, "_trigger"));
        Place(1, index, defaults);
        Place(2, index, {});
        // Has the same parameters as object 1 and differs in the part index, so a test that finds
        // it untouched shows that the update goes by part and not by parameter names.
        Place(3, index + 1, defaults);
        project.objectDefault.objectValue = 0;
        // Creating the part may have left records of its own. They are cleared so that what the
        // tests count comes from the update.
        project.undoableCommands.clear();
        project.changedElements.clear();
        // The host keeps its alerts in one growing list; this mark is where NewAlerts starts to
        // copy.
        alertsBefore = Alerts().size();
    }
    void TearDown() override
    {
        // The builder is shared by all tests, and a failed ASSERT can leave a test while saving is
        // still refused, so it is reset here and not at the end of the test.
        host::LibPartBuilder::Get().refuseSave = false;
        ToolbarTest::TearDown();
    }
    static bool HasParameter(const std::vector<API_AddParType>& list, const char* name)
    {
        return std::any_of(list.begin(), list.end(),
                           [&](const API_AddParType& p) { return std::strcmp(p.name, name) == 0; });
    }
    // Changes "_trigger" to 5 where the list has it; an empty list stays empty. The number n goes
    // into the first byte of the guid, by which Trigger finds the object again.
    static void Place(uint8_t n, int32_t libInd, std::vector<API_AddParType> parameters)
    {
        for (API_AddParType& parameter : parameters)
            if (std::strcmp(parameter.name, "_trigger") == 0) parameter.value_real = 5;
        host::HostElement element;
        element.record.header.typeID = API_ObjectID;
        element.record.header.guid.bytes[0] = n;
        element.record.libInd = libInd;
        element.parameters = std::move(parameters);
        host::HostProject::Get().elements.push_back(element);
    }
    // Reads "_trigger" back, or -1 if the object has no such parameter. An object with this number
    // must have been placed, since the element found is used without a null check.
    static double Trigger(uint8_t n)
    {
        API_Guid guid;
        guid.bytes[0] = n;
        const host::HostElement* element = host::HostProject::Get().FindElement(guid);
        for (const API_AddParType& parameter : element->parameters)
            if (std::strcmp(parameter.name, "_trigger") == 0) return parameter.value_real;
        return -1;
    }
    std::vector<host::AlertRecord> NewAlerts() const
    {
        const std::vector<host::AlertRecord> all = Alerts();
        return std::vector<host::AlertRecord>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore), all.end());
    }

    ui::PageOptions* page = nullptr;
    te3d::Scene* scene = nullptr;
    int32_t index = 0;
    size_t alertsBefore = 0;
};

TEST_F(ToolbarUpdate, TheUpdateRewritesThePartAndRefreshesItsPlacedObjectsInOneTitledCommand)
{
    // Delivers the events waiting since SetUp, so that the page has caught up with the new part
    // before its button is looked at.
    archiCad::ui::UIContext::Get().DispatchAllEvents();
    ASSERT_TRUE(Visible(*page, "update"));
    lib::TessalineGDLHandler& handler = *plugin::Globals::Instance().bridge.gdlHandler;
    const char* files[] = {"cube.gsm", "cube.tlp", "other.gsm"};
    for (const char* file : files) {
        archiCad::lib::gdl::GDLCache* entry = handler.Find(std::string("entry of ") + file, true);
        // The entry's key, "entry of cube.gsm", is not the file name, so the handler has to go by
        // lastFileName. Both flags start out false, which makes any mark seen later the update's
        // work.
        entry->lastFileName = file;
        entry->reload = entry->rebuild = false;
    }
    TakeEvents(page);

    Click(*page, "update");

    host::HostProject& project = host::HostProject::Get();
    EXPECT_EQ(project.undoableCommands, (std::vector<std::string>{"\"cube\" updated (NO UNDO)"}));
    EXPECT_EQ(Trigger(1), 0) << "the placed object of the part";
    EXPECT_EQ(Trigger(3), 5) << "another part's object";
    // Object 2 belongs to the part too but has no "_sclZ", so it is passed over: object 1 is the
    // single one changed.
    ASSERT_EQ(project.changedElements.size(), 1u);
    EXPECT_EQ(project.changedElements[0].bytes[0], 1);
    EXPECT_EQ(project.objectDefault.objectValue, 5) << "the tool's default is the part: it takes its new parameters";
    for (const char* file : files) {
        const archiCad::lib::gdl::GDLCache* entry = handler.Find(std::string("entry of ") + file, false);
        // Both files named after the part, "cube.gsm" and "cube.tlp", must be fetched again, while
        // an entry for another file keeps its state.
        const bool marked = std::string(file) != "other.gsm";
        EXPECT_EQ(entry->reload, marked) << file;
        EXPECT_EQ(entry->rebuild, marked) << file;
    }
    const std::vector<host::AlertRecord> alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // Success is reported with kind -3; the failed updates further down use -1.
    EXPECT_EQ(alerts[0].kind, -3);
    EXPECT_EQ(alerts[0].title, "Tessaline");
    EXPECT_EQ(alerts[0].largeText, "The Library object has been updated!");
    EXPECT_EQ(alerts[0].buttons[0], "OK");
    const std::vector<std::string> events = TakeEvents(page);
    EXPECT_NE(std::find(events.begin(), events.end(), "item_selectionChanged (page)"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "itemValueChanged (page)"), events.end());
}

TEST_F(ToolbarUpdate, TheToolsDefaultIsLeftAloneWhenItIsAnotherPart)
{
    // Index + 1 points the tool at a different part. Its value must then stay at the 0 from SetUp,
    // and the update must not switch the tool back to this part.
    host::HostProject::Get().objectDefault.libInd = index + 1;
    page->UpdateLibraryObject();
    EXPECT_EQ(host::HostProject::Get().objectDefault.objectValue, 0);
    EXPECT_EQ(host::HostProject::Get().objectDefault.libInd, index + 1);
}

TEST_F(ToolbarUpdate, AFailedUpdateSaysWhatFailedInsteadOfReportingSuccess)
{
    // The first case ends before any host command is opened, hence 0 commands. In the other two
    // the part is already written and the command runs, hence 1. The last text counts 1 object
    // because object 1 alone has "_sclZ".
    const struct {
        const char* what;
        bool refuseSave, refuseList, refuseChange;
        const char* large;
        const char* small;
        size_t commands;
    } cases[] = {
        {"the part not written", true, false, false, "The Library object \"cube\" could not be updated!",
         "The library part could not be written; the placed objects still show the old part.", 0},
        {"no list of placed objects", false, true, false,
         "The Library object \"cube\" was written, but not fully updated!",
         "The host did not list the placed objects, so they still show the old part.", 1},
        {"a parameter change refused", false, false, true,
         "The Library object \"cube\" was written, but not fully updated!",
         "The host refused to refresh 1 placed object(s), which still show the old part.", 1},
    };
    host::HostProject& project = host::HostProject::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three switches are set in every round, including back to false, so no case inherits
        // the refusal of the one before.
        host::LibPartBuilder::Get().refuseSave = c.refuseSave;
        project.refuseElementList = c.refuseList;
        project.refuseParameterChange = c.refuseChange;
        project.undoableCommands.clear();
        // Alerts add up over the rounds, so the mark moves forward each time; otherwise the second
        // case would find two new alerts instead of one.
        alertsBefore = Alerts().size();
        TakeEvents(page);
        page->UpdateLibraryObject();
        const std::vector<host::AlertRecord> alerts = NewAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, -1);
        EXPECT_EQ(alerts[0].largeText, c.large);
        EXPECT_EQ(alerts[0].smallText, c.small);
        EXPECT_EQ(project.undoableCommands.size(), c.commands);
        const std::vector<std::string> events = TakeEvents(page);
        EXPECT_NE(std::find(events.begin(), events.end(), "itemValueChanged (page)"), events.end()) << "posted anyway";
    }
    project.refuseElementList = project.refuseParameterChange = false;
}

}  // namespace
