// The object panels in the host's settings dialog and Info Box: the panel handlers' answers
// by reference, the pages built from the add-on's dialogs, the button that follows whether
// the shown element's part has an open library-part scene (looked up again only for another
// part), and its click, which ends the settings dialog before the editor opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "BatchFixture.h"
#include "Src/HostPanels.h"
#include "Src/OpenCommands.h"
#include "Src/PageOpener.h"
#include "Src/PaletteGuids.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostPanels.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ResourceFile.h"
#include "tests/common/DialogPictures.h"

namespace {

using archiCad::ui::UIContext;
using host::HostRegistrations;

constexpr const char* kButtonText = "Open in Tessaline Editor";
constexpr const char* kToolTip = "Open this Library Part for edit in the Tessaline Editor";

class HostPanelsTest : public tsltest::BatchTest {
protected:
    void SetUp() override
    {
        BatchTest::SetUp();
        UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
        host::ResourceFile resources;
        std::string error;
        ASSERT_TRUE(resources.Read(TSL_RESOURCE_FILE, error)) << error;
        HostRegistrations::Get().Install();
        HostRegistrations::Get().SetResources(resources);
        // As RegisterInterface registers them.
        const API_ElemType object{API_ObjectID, 0, {}};
        ElemTypeArgument type;
        type.record = &object;
        // The first argument is the reference the host hands back to the panel callbacks: 1
        // belongs to PanelACSettings, 2 to PanelACInfoBox. The create test relies on these two
        // numbers.
        ASSERT_EQ(ACAPI_RegisterSettingsPanel(1, type, 554, 32700, 3600, 0, true), NoError);
        ASSERT_EQ(ACAPI_RegisterInfoBoxPanel(2, type, 32700, 3601, true), NoError);
        ui::PanelACSettings::Install();
        ui::PanelACInfoBox::Install();

        // The choice has to be queued first, since the import command takes its files from the
        // open dialog.
        host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
        plugin::CmdBatchImport();
        host::HostLibraryPart one, two;
        one.documentName = "one";
        two.documentName = "two";
        // An element's libInd counts from 1 in this list, so 1 means "one" and 2 means "two". The
        // assignment follows the import so that the list holds exactly these two, in this order.
        // No model was imported for "two", so a lookup for it finds no scene.
        host::HostProject::Get().libraryParts = {one, two};
    }
    // The Info Box outlives a single test, so it is hidden here, before its handler is
    // uninstalled.
    void TearDown() override
    {
        host::InfoBox::Get().Hide();
        ui::PanelACSettings::Uninstall();
        ui::PanelACInfoBox::Uninstall();
        BatchTest::TearDown();
        UIContext::Get().SetPageOpener(nullptr);
        HostRegistrations::Get().Reset();
    }
    // The number n goes into the first GUID byte, so two calls with the same libInd can stand for
    // different elements of one library part.
    static API_Element Element(int32_t typeID, int32_t libInd, uint8_t n = 1)
    {
        API_Element element;
        element.header.typeID = typeID;
        element.header.guid.bytes[0] = n;
        element.libInd = libInd;
        return element;
    }
    // The library-part scene of "one", read from its part.
    te3d::Scene* LoadScene() { return Document().FindSceneByName("one", 1); }
    static const dg::ItemState& Button(const host::PanelShowing& showing)
    {
        const dg::ItemState* item = dg::FindItem(showing.tabPageId, 1);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // one. The failure is therefore only recorded, and the static default state keeps the
        // returned reference valid.
        EXPECT_NE(item, nullptr);
        static const dg::ItemState none;
        return item ? *item : none;
    }
    // A line that can't be parsed fails the test and queues nothing, but the assertion leaves only
    // this helper, so the calling test still runs on.
    static void Queue(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
    }
    static void WritePicture(int16_t dialogId, const std::string& name)
    {
        const dg::Picture picture = dg::PaintDialog(dialogId);
        // The rectangle reaches to INT16_MAX and so covers the picture whatever the dialog's size.
        EXPECT_GT(tsltest::DarkPixels(picture, {0, 0, INT16_MAX, INT16_MAX}), 0) << "the button's text shows";
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("panels-" + name), 1, written, error)) << error;
        for (const std::string& file : written) std::cout << name << " picture: " << file << "\n";
    }
};

TEST_F(HostPanelsTest, CreateAnswersByReferenceAndDestroyAlwaysAnswersZero)
{
    // The palette only provides a parent: its first item is the tab control that the create
    // callback receives to build a page in.
    const int16_t palette = DGCreateBlankDockablePalette(200, 60, 0, 0, 0, 0, nullptr, 0, {});
    DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 200, 60);
    const DG::TabControl tabControl(DG::Panel(palette), 1);
    host::ToolUIData data;
    const struct {
        int32_t refCon;
        GSErrCode created;
    } cases[] = {{1, NoError}, {2, NoError}, {3, APIERR_GENERAL}, {0, APIERR_GENERAL}, {-1, APIERR_GENERAL}};
    for (const auto& c : cases) {
        void* page = nullptr;
        EXPECT_EQ(ui::PanelCreateCallback(c.refCon, &tabControl, &data, &page), c.created) << c.refCon;
        EXPECT_EQ(page != nullptr, c.created == NoError) << c.refCon;
        // For a refused reference the page is still null here, and destroying it has to answer
        // NoError all the same.
        EXPECT_EQ(ui::PanelDestroyCallback(c.refCon, page), NoError) << c.refCon;
    }
    EXPECT_EQ(data.ObserverCount(), 0u) << "dropped pages leave no observer behind";
    // Without its handler even reference 1, accepted in the loop above, is refused.
    ui::PanelACSettings::Uninstall();
    void* page = nullptr;
    EXPECT_EQ(ui::PanelCreateCallback(1, &tabControl, &data, &page), APIERR_GENERAL);
    EXPECT_EQ(ui::PanelDestroyCallback(1, nullptr), NoError);
    DGModelessClose(palette);
}

TEST_F(HostPanelsTest, PagesAreTheAddOnsDialogsWithTheirButtonAndToolTip)
{
    // The scene must be open before either panel is shown, otherwise the button would come up
    // disabled and the enabled check below would fail.
    ASSERT_NE(LoadScene(), nullptr);
    const struct {
        bool infoBox;
        int16_t width, height;
        // Left, top, right, bottom in page coordinates: the settings button is 237 - 2 = 235 wide
        // and 24 - 4 = 20 high, inside a page of 444 by 25.
        DGRect button;
    } cases[] = {{false, 444, 25, {2, 4, 237, 24}}, {true, 160, 36, {0, 2, 150, 22}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infoBox ? "Info Box" : "settings");
        host::PanelShowing shown;
        auto look = [&](const host::PanelShowing& showing) {
            // Copied before the assertions, because a failing ASSERT leaves only the lambda and
            // the created check after it still needs the answer.
            shown = showing;
            const dg::DialogState* page = dg::FindDialog(showing.tabPageId);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->clientWidth, c.width);
            EXPECT_EQ(page->clientHeight, c.height);
            const dg::ItemState& button = Button(showing);
            EXPECT_EQ(button.type, DG_ITM_BUTTON);
            EXPECT_EQ(button.text, kButtonText);
            EXPECT_EQ(button.helpText, kToolTip);
            EXPECT_EQ(button.rect.left, c.button.left);
            EXPECT_EQ(button.rect.top, c.button.top);
            EXPECT_EQ(button.rect.right, c.button.right);
            EXPECT_EQ(button.rect.bottom, c.button.bottom);
            EXPECT_TRUE(button.enabled);
            WritePicture(showing.dialogId, c.infoBox ? "infobox" : "settings");
        };
        if (c.infoBox) {
            look(host::InfoBox::Get().Show(API_ObjectID, Element(API_ObjectID, 1)));
        } else {
            // The settings dialog is modal, so the action that ends it is queued beforehand, and
            // the page can be examined only from the callback while the dialog is up. The Info Box
            // stays open after Show returns.
            Queue("close");
            host::ShowObjectSettings(Element(API_ObjectID, 1), look);
        }
        EXPECT_EQ(shown.created, NoError) << shown.dialogId << " " << shown.tabPageId;
    }
}

TEST_F(HostPanelsTest, SettingsButtonEndsTheDialogBeforeTheEditorOpens)
{
    te3d::Scene* stored = LoadScene();
    ASSERT_NE(stored, nullptr);
    Queue(std::string("click ") + kButtonText + " in Object Settings");
    // Drops the calls logged during set-up, so that the log taken below covers this showing alone.
    dg::TakeCallLog();
    const host::PanelShowing showing = host::ShowObjectSettings(Element(API_ObjectID, 1, 0x42), {});
    EXPECT_EQ(showing.created, NoError);
    EXPECT_EQ(showing.result, 0) << "cancelled";
    const std::vector<std::string> log = dg::TakeCallLog();
    auto first = [&](const std::string& call) {
        // rfind with position 0 is a prefix test: a line counts only if it starts with the call's
        // name, not if it mentions it further on.
        return std::find_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(call, 0) == 0; });
    };
    // Both calls must be present before their order means anything: a missing "Palette" would give
    // end(), which compares greater and would let the order check pass.
    ASSERT_NE(first("AbortModal"), log.end());
    ASSERT_NE(first("Palette"), log.end());
    EXPECT_LT(first("AbortModal"), first("Palette")) << "the settings dialog ends before the editor palette opens";
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->sourceScene, stored);
    EXPECT_TRUE(UIContext::Get().HasDialog(plugin::kMainPaletteGuid));
}

TEST_F(HostPanelsTest, SettingsButtonIsOffForAPartWithoutSceneAndItsClickDoesNothing)
{
    Queue(std::string("click ") + kButtonText + " in Object Settings");
    // Starts as true so that the test also fails if the callback is never run.
    bool enabled = true;
    host::ShowObjectSettings(Element(API_ObjectID, 1),
                             [&](const host::PanelShowing& showing) { enabled = Button(showing).enabled; });
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_FALSE(UIContext::Get().HasDialog(plugin::kMainPaletteGuid));
}

TEST_F(HostPanelsTest, InfoBoxLooksUpAgainOnlyForAnotherPart)
{
    host::InfoBox& infoBox = host::InfoBox::Get();
    const host::PanelShowing showing = infoBox.Show(API_ObjectID, Element(API_ObjectID, 1, 1));
    ASSERT_EQ(showing.created, NoError);
    EXPECT_FALSE(Button(showing).enabled) << "no scene of \"one\" is open yet";
    // Opened only after the panel has already answered for "one", which leaves the button with an
    // outdated state for the first step to observe.
    ASSERT_NE(LoadScene(), nullptr);
    const struct {
        API_Element element;
        bool enabled;
    } steps[] = {
        {Element(API_ObjectID, 1, 2), false},                             // the same part: not looked up again
        {Element(API_ObjectID, 2, 3), false},                             // "two" has no scene
        {Element(API_ObjectID, 1, 4), true},                              // "one" again: found now
        {Element(API_ObjectID, 1, 5), true},  {Element(1, 0, 6), false},  // no object
    };
    // The steps build on each other and can't be reordered: libInd goes 1, 2, 1, and only the
    // detour over 2 makes the panel look "one" up again. Each step has a new GUID byte, which
    // shows that a different element alone triggers no lookup, and which names the step in a
    // failure.
    for (const auto& step : steps) {
        infoBox.SetElement(step.element);
        EXPECT_EQ(Button(showing).enabled, step.enabled) << int(step.element.header.guid.bytes[0]);
    }
}

TEST_F(HostPanelsTest, InfoBoxFirstShowingNoObjectKeepsTheResourcesStateAndClickOpensTheEditor)
{
    te3d::Scene* stored = LoadScene();
    ASSERT_NE(stored, nullptr);
    host::InfoBox& infoBox = host::InfoBox::Get();
    // The same kind of element turns the button off when it follows an object, as the test above
    // shows; as the first element it leaves the button alone.
    const host::PanelShowing showing = infoBox.Show(API_ObjectID, Element(1, 0));
    EXPECT_TRUE(Button(showing).enabled) << "nothing changed: the dialog's own state";
    infoBox.SetElement(Element(API_ObjectID, 1));
    ASSERT_TRUE(Button(showing).enabled);
    Queue(std::string("click ") + kButtonText + " in Info Box");
    // No modal call plays the queue for the Info Box, so the click has to be run explicitly.
    dg::RunUserActions();
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->sourceScene, stored);
    EXPECT_NE(dg::FindDialog(showing.dialogId), nullptr) << "the Info Box stays";
}

}  // namespace
