// The host notification handlers: the selection decision table, the remembered selection
// key, the project events, the object hooks, and their answer to an exception.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/Globals.h"
#include "Src/HostNotifications.h"
#include "Src/achost/ParameterEditing.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "platform/host/ModelInterface.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/ObjectSettingsContext.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/Throwing.h"
#include "tests/shell/EditorSceneFixture.h"

namespace {

API_Guid Guid(uint8_t n)
{
    API_Guid guid;
    guid.bytes[0] = 0xC0;
    guid.bytes[15] = n;
    return guid;
}

std::vector<std::string> openedPages;

// Takes the place of the real page opener, so a pop-up leaves its name in openedPages and no page
// is made.
int16_t RecordPage(const std::string& name, void*)
{
    openedPages.push_back(name);
    return 0;
}

TEST(HostSelectionDecision, PreferenceAndPaletteChooseTheAction)
{
    using A = HostSelectionAction;
    // Each preference value has one action for a closed palette and one for an open palette. Only
    // 1 and 3 depend on the palette: 3 pops up when it is closed and opens in the editor when it
    // is open. Values outside 0 to 4, such as 5 and -1, do nothing.
    struct Case {
        int16_t value;
        A closed, open;
    } cases[] = {
        {0, A::nothing, A::nothing},    {1, A::nothing, A::openInEditor},      {2, A::popUp, A::popUp},
        {3, A::popUp, A::openInEditor}, {4, A::openInEditor, A::openInEditor}, {5, A::nothing, A::nothing},
        {-1, A::nothing, A::nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseHostSelectionAction(c.value, false), c.closed) << c.value;
        EXPECT_EQ(ChooseHostSelectionAction(c.value, true), c.open) << c.value;
    }
}

TEST(HostObjectHooks, NullPointerIsRefusedAndKeepsTheStoredOne)
{
    host::ObjectSettingsContext hostInterface;
    EXPECT_EQ(OnObjectContextSet(&hostInterface), NoError);
    EXPECT_EQ(OnObjectContextSet(nullptr), APIERR_GENERAL);
    EXPECT_EQ(achost::ParameterEditingContext(), &hostInterface);
    // The stored pointer refers to a local object, so it has to be cleared before the test
    // returns.
    EXPECT_EQ(OnObjectContextClear(), NoError);
    EXPECT_EQ(achost::ParameterEditingContext(), nullptr);
}

class HostNotifications : public tsltest::EditorScene {
protected:
    void SetUp() override
    {
        EditorScene::SetUp();
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::HostProject& project = host::HostProject::Get();
        for (uint8_t i = 1; i <= 2; ++i) {
            host::HostElement chair;
            chair.record.header.typeID = API_ObjectID;
            chair.record.header.guid = Guid(i);
            // Both elements refer to library part 1, so selecting one after the other changes the
            // element but not the part.
            chair.record.libInd = 1;
            project.elements.push_back(chair);
        }
        host::HostElement table;
        table.record.header.typeID = API_ObjectID;
        table.record.header.guid = Guid(3);
        table.record.libInd = 2;
        project.elements.push_back(table);
        host::HostLibraryPart chair, tablePart;
        chair.documentName = "Chair";
        tablePart.documentName = "Table";
        // The elements' libInd counts from 1 in this order: 1 is "Chair" and 2 is "Table".
        project.libraryParts = {chair, tablePart};
        plugin::Globals::Instance().bridge.gdlHandler = &handler;
        archiCad::ui::UIContext::Get().SetPageOpener(&RecordPage);
        openedPages.clear();
        Select({});  // forget what earlier tests selected
        // The empty selection above records an event of its own, which would otherwise be counted
        // in the test.
        TakeEventNames();
    }
    void TearDown() override
    {
        archiCad::ui::UIContext::Get().SetPageOpener(nullptr);
        plugin::Globals::Instance().bridge.gdlHandler = nullptr;
        plugin::Globals::Instance().selectedInACEvent = 2;
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
        EditorScene::TearDown();
    }
    void Select(std::vector<API_Guid> selection)
    {
        host::HostProject::Get().selection = std::move(selection);
        OnSelectionChanged();
    }

    lib::TessalineGDLHandler handler;
};

TEST_F(HostNotifications, SameProductPartSelectedAgainActsOnceUntilTheSelectionChanges)
{
    auto* chair = static_cast<lib::GDLSceneCache*>(handler.Find("Chair", true));
    te3d::Scene stored;
    // A pop-up needs an entry with a stored scene that is not the active one, so a separate scene
    // is used here.
    chair->scene = &stored;
    plugin::Globals::Instance().selectedInACEvent = 2;

    Select({Guid(1)});
    EXPECT_EQ(LastSelectionKey(), "Chair");
    Select({Guid(2)});  // another instance of the same part
    EXPECT_EQ(openedPages, std::vector<std::string>{"Tessaline_Pet"});
    // An empty selection clears the key, so the same chair counts as new in the next call and
    // opens a second page.
    Select({});
    EXPECT_EQ(LastSelectionKey(), "");
    Select({Guid(2)});
    EXPECT_EQ(openedPages, (std::vector<std::string>{"Tessaline_Pet", "Tessaline_Pet"}));
    // The event is sent for all four selections, including the repeated part and the empty one,
    // which open nothing.
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>(4, "AC_selectionChanged"));
    // The entry must not keep the address of the local scene, which is destroyed before the
    // handler.
    chair->scene = nullptr;
}

TEST_F(HostNotifications, NoPopUpForThePartBeingEditedOrWithoutStoredScene)
{
    auto* chair = static_cast<lib::GDLSceneCache*>(handler.Find("Chair", true));
    plugin::Globals::Instance().selectedInACEvent = 3;  // palette closed: pop-up
    Select({Guid(1)});                                  // no stored scene
    EXPECT_TRUE(openedPages.empty());
    // The key is remembered even though nothing was opened.
    EXPECT_EQ(LastSelectionKey(), "Chair");

    chair->scene = &scene;  // the active scene
    // Without this step the key would still be "Chair", and the next selection would be skipped as
    // a repeat instead of reaching the check for the active scene.
    Select({});
    Select({Guid(1)});
    EXPECT_TRUE(openedPages.empty());

    Select({Guid(3)});  // a part without an entry
    // The key becomes empty, not "Table", because the handler has no entry for that part.
    EXPECT_EQ(LastSelectionKey(), "");
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>(4, "AC_selectionChanged"));
    chair->scene = nullptr;
}

TEST_F(HostNotifications, LibraryReloadDropsEntriesOfMissingPartsAndCloseClearsAll)
{
    handler.Find("Chair", true);
    handler.Find("Gone", true);
    handler.Find("Table", true);
    // The project's library holds "Chair" and "Table", so of the three entries only "Gone" is
    // dropped.
    EXPECT_EQ(OnProjectEvent(0x200000), NoError);
    EXPECT_EQ(handler.Find("Gone", false), nullptr);
    EXPECT_NE(handler.Find("Chair", false), nullptr);
    EXPECT_NE(handler.Find("Table", false), nullptr);
    EXPECT_TRUE(TakeEventNames().empty());

    EXPECT_EQ(OnProjectEvent(0x40), NoError);  // not handled
    EXPECT_EQ(handler.entries.size(), 2u);
    // Unlike the reload, this event empties the cache whether or not the parts still exist, and it
    // tells the UI.
    EXPECT_EQ(OnProjectEvent(0x20), NoError);
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"sceneA_changed"});
}

TEST_F(HostNotifications, ExceptionInAHandlerIsLoggedAndAnsweredWithTheGeneralError)
{
    // The reload asks the host only about cached parts, so without an entry the failing search
    // would not be called.
    handler.Find("Chair", true);
    const HostModelFunctions* standIn = HostFunctions().model;
    HostModelFunctions failing = *standIn;
    failing.selectionGet = &tsltest::Throwing<decltype(failing.selectionGet)>::Call;
    failing.libPartSearch = &tsltest::Throwing<decltype(failing.libPartSearch)>::Call;
    HostFunctions().model = &failing;
    testing::internal::CaptureStderr();
    const GSErrCode selection = OnSelectionChanged();
    const GSErrCode reload = OnProjectEvent(0x200000);  // asks the host for each cached part
    const std::string logged = testing::internal::GetCapturedStderr();
    // The copy is local, so the host table must stop pointing at it before the test ends; the last
    // two calls also need the working functions.
    HostFunctions().model = standIn;

    EXPECT_EQ(selection, APIERR_GENERAL);
    EXPECT_EQ(reload, APIERR_GENERAL);
    EXPECT_NE(logged.find(std::string("Tessaline: OnSelectionChanged: ") + tsltest::kThrownText), std::string::npos);
    EXPECT_NE(logged.find(std::string("Tessaline: OnProjectEvent: ") + tsltest::kThrownText), std::string::npos);
    EXPECT_NE(handler.Find("Chair", false), nullptr);  // nothing dropped on a failed question
    // A failure leaves nothing behind that blocks the handlers: both succeed once the host answers
    // again.
    EXPECT_EQ(OnSelectionChanged(), NoError);
    EXPECT_EQ(OnProjectEvent(0x200000), NoError);
}

}  // namespace
