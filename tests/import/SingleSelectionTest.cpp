// The one selected library object: only a single selected object whose library part has
// an entry in the GDL handler gives that entry.
#include <gtest/gtest.h>

#include "import/SingleSelection.h"
#include "libpart/te3d/GdlManager.h"
#include "platform/host/ModelInterface.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"

namespace {

// Sets up a project with a wall and a chair object, selects different sets of them and checks
// which handler entry and which text the lookup gives. The project is a singleton that SetUp
// fills, and the test changes only its selection. The handler, text and element belong to the
// fixture and are passed to each lookup.
API_Guid Guid(uint8_t n)
{
    API_Guid guid;
    guid.bytes[0] = 0xB0;
    guid.bytes[15] = n;
    return guid;
}

class SingleSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::HostProject& project = host::HostProject::Get();
        host::HostElement wall;
        wall.record.header.typeID = API_WallID;
        wall.record.header.guid = Guid(1);
        host::HostElement chair;
        chair.record.header.typeID = API_ObjectID;
        chair.record.header.guid = Guid(2);
        // Library indexes count from 1, so this names the first entry of libraryParts, the chair.
        chair.record.libInd = 1;
        project.elements = {wall, chair};
        host::HostLibraryPart part;
        part.documentName = "Chair";
        part.fileName = "Chair.gsm";
        project.libraryParts = {part};
    }
    void TearDown() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Uninstall();
    }

    archiCad::lib::gdl::GDLManager handler;
    std::string text;
    API_Element element;
};

TEST_F(SingleSelection, OnlyOneSelectedObjectWithAnEntryGivesTheEntry)
{
    // The handler is new for each test; passing true makes the entry that the last row expects to
    // get back.
    archiCad::lib::gdl::GDLCache* chair = handler.Find("Chair", true);
    struct Case {
        std::vector<API_Guid> selection;
        bool found;
        std::string text;
    } cases[] = {
        {{}, false, ""},
        {{Guid(1), Guid(2)}, false, ""},
        {{Guid(1)}, false, APIGuidToText(Guid(1))},  // not an object
        {{Guid(2)}, true, "Chair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.size());
        host::HostProject::Get().selection = c.selection;
        // The rows share this string, so a leftover from an earlier row could hide a lookup that
        // writes nothing.
        text.clear();
        EXPECT_EQ(HostSelection::GetSingleSelectedGuid(handler, text, element), c.found ? chair : nullptr);
        EXPECT_EQ(text, c.text);
    }
    // The chair stays selected and its library part stays in the project; losing the handler's
    // entry is enough to make the result null.
    handler.Remove("Chair");
    EXPECT_EQ(HostSelection::GetSingleSelectedGuid(handler, text, element), nullptr);
    EXPECT_EQ(text, "Chair");
}

}  // namespace
