// The main editor palette: opened once under its GUID with its size, views and 3D view
// pages, its host menu items marked while open, the user's arrangement saved at close and
// restored at the next opening (a damaged file set aside and replaced by a whole one), the
// scenes in work and the editor's pop-ups closed with it, the view menu's page entries, no
// views without the device, and the road from opening a model to the open palette.
#include "Src/PaletteTessaline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/MenuTable.h"
#include "Src/OpenCommands.h"
#include "Src/PageItemList.h"
#include "Src/PageOpener.h"
#include "Src/PaletteGuids.h"
#include "foundation/TextLines.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTreeView.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ResourceFile.h"
#include "tclass/ClassInfo.h"
#include "tests/common/DialogPictures.h"
#include "tests/shell/EditorFixture.h"
#include "tests/ui/UIFixture.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using host::HostRegistrations;
using ui::PaletteTessaline;

// The editor's commands in the test process, the stand-in dialog manager fresh, the menus
// registered and the shared test device lent to the global state as its device.
class Palette : public tsltest::EditorTest {
protected:
    // The dialog state and the host registrations are emptied before the resources go in, and
    // Install comes before RegisterMenus, so the item flags that MenuMarks reads belong to this
    // test alone.
    void SetUp() override
    {
        device = tsltest::Device();  // its own Documents folder first; the fixture's replaces it
        ASSERT_NE(device, nullptr) << "no Vulkan device could be started";
        EditorTest::SetUp();
        // Made up front because a test may put a layout there before the palette first opens, and
        // an ofstream creates no missing folders.
        std::filesystem::create_directories(folder_ / "Documents" / "Tessaline");
        dg::Reset();
        UIDialog::Reset();
        host::ResourceFile resources;
        std::string error;
        ASSERT_TRUE(resources.Read(TSL_RESOURCE_FILE, error)) << error;
        HostRegistrations::Get().Reset();
        HostRegistrations::Get().SetResources(resources);
        HostRegistrations::Get().Install();
        ASSERT_EQ(plugin::RegisterMenus(), NoError);
        // The global pointer holds a device it does not own, so TearDown has to take it out again
        // with release() and not with a reset.
        plugin::Globals::Instance().vulkan.reset(device);
        UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
    }
    // The dialogs close first, while the device, the registrations and the document are still in
    // place: closing the palette writes the layout, clears the menu marks and ends the open
    // scenes.
    void TearDown() override
    {
        UIContext::Get().CloseAllDialogs();
        UIContext::Get().SetPageOpener(nullptr);
        dg::Reset();
        plugin::Globals::Instance().vulkan.release();  // the test program owns its device
        // Undoes what the test without the device sets. The device is shared by the whole test
        // program, so a flag left false would give later tests a palette without views.
        device->deviceResourcesReady = true;
        HostRegistrations::Get().Reset();
        EditorTest::TearDown();
    }

    // Opens by name but looks the result up by GUID, so it gives null when nothing is registered
    // there or the dialog is of another class. With the palette already open it returns that same
    // one.
    static PaletteTessaline* Open()
    {
        plugin::OpenPageByName("Tessaline", nullptr);
        return dynamic_cast<PaletteTessaline*>(UIContext::Get().FindDialog(plugin::kMainPaletteGuid));
    }
    std::filesystem::path UserLayout() const
    {
        return folder_ / "Documents" / "Tessaline" / "Tessaline3_001.VO26.LAYOUT";
    }
    // Walks depth first, a view's own pages before those of its children, so the expected lists in
    // the tests follow the order of the view tree and not the screen.
    static std::vector<std::string> PageNames(const UIView& view)
    {
        std::vector<std::string> names;
        for (const auto& page : view.Pages()) names.push_back(page->idName);
        for (const auto& child : view.Children())
            for (const std::string& name : PageNames(*child)) names.push_back(name);
        return names;
    }
    // Reads the first item of both menus that carry a palette entry: {2, 2} while the palette is
    // open, {0, 0} once it is closed or when it has no views.
    static std::vector<int32_t> MenuMarks()
    {
        return {HostRegistrations::Get().ItemFlags(plugin::kEditorMenu, 1),
                HostRegistrations::Get().ItemFlags(plugin::kEditorPaletteMenu, 1)};
    }
    // Nothing happens until RunUserActions is called. The ASSERT leaves just this helper, so a
    // line that cannot be parsed fails the test but queues nothing, and the test body runs on.
    static void Queue(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
    }

    tegl::TVulkan* device = nullptr;
};

// Uses no fixture and no device: the class records have to be registered and numbered first, since
// the look-up by name and the kind check below depend on them.
TEST(PaletteClass, RegistersUnderTheDialogRecordWithItsFactoryAndTheDialogsDescriptor)
{
    plugin::RegisterClasses();
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    tclass::ClassInfo& dialogs = UIDialog::StaticClassInfo();
    tclass::ClassInfo& record = PaletteTessaline::StaticClassInfo();
    EXPECT_EQ(tclass::ClassInfo::FindByName(&dialogs, "PaletteTessaline"), &record);
    EXPECT_EQ(record.parent, &dialogs);
    EXPECT_EQ(record.dress, dialogs.dress);
    EXPECT_TRUE(tclass::ClassInfo::IsKindOf(dialogs, record));
    ASSERT_NE(record.factory, nullptr);
    // The factory returns a bare pointer that the test must delete, hence the unique_ptr. The
    // object has to lead back to the very record that made it, so addresses are compared.
    std::unique_ptr<tclass::Class> made(record.factory());
    ASSERT_NE(dynamic_cast<PaletteTessaline*>(made.get()), nullptr);
    EXPECT_EQ(made->GetClassInfo(), &record);
}

TEST_F(Palette, OpensOnceUnderItsGuidWithItsSizeViewsAndThreeViewPages)
{
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    // This is the dialog manager's own record, so the sizes and the title below are what the host
    // was really told, not what the palette object remembers.
    const dg::DialogState* state = dg::FindDialog(palette->hostId);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->title, "Tessaline");
    EXPECT_EQ(state->clientWidth, 900);
    EXPECT_EQ(state->clientHeight, 800);
    EXPECT_EQ(state->minWidth, 600);
    EXPECT_EQ(state->minHeight, 400);
    EXPECT_EQ(state->growType, 3);
    EXPECT_EQ(state->guid, UIDialog::GuidOf("{6D31E4B9-15F3-4A8D-B6E2-93D14F07A5C8}"));
    // Compares addresses, not values: the dialog has to point at the global docking flag itself,
    // so that a change on either side is seen by the other.
    EXPECT_EQ(palette->dockable, &plugin::Globals::Instance().isDockingON_tessaline);
    EXPECT_TRUE(palette->hasDockToggles);

    for (const char* name : {"main3dView", "smallGLs", "right"})
        EXPECT_NE(palette->rootView.FindByIdName(name), nullptr) << name;
    // The pages whose classes are built; the other records of the layout are skipped.
    EXPECT_EQ(PageNames(palette->rootView), (std::vector<std::string>{"Options", "3dView_1", "3dView_2", "3dView_3",
                                                                      "LibraryParts", "ItemList", "Properties"}));
    EXPECT_EQ(palette->rootView.FindByIdName("main3dView")->Pages()[0]->Title(), "3D View");
    EXPECT_EQ(MenuMarks(), (std::vector<int32_t>{2, 2}));

    // A second request reports 0, the same as success, and must neither build another dialog nor
    // replace the open one; the count and the pointer check both halves.
    EXPECT_EQ(plugin::OpenPageByName("Tessaline", nullptr), 0);
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 1u) << "asked again, the open palette stays the only one";
    EXPECT_EQ(Open(), palette);

    palette->Close();
    // From here the checks go by the GUID and the menus, since the pointer must not be used once
    // the dialog is closed.
    EXPECT_EQ(UIContext::Get().FindDialog(plugin::kMainPaletteGuid), nullptr);
    EXPECT_EQ(MenuMarks(), (std::vector<int32_t>{0, 0}));
}

TEST_F(Palette, TheUsersArrangementIsSavedAtCloseAndRestoredWhenItOpensAgain)
{
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    // One text and one flag are changed, both away from the built-in values (\"Title\" and false),
    // so a restored layout cannot be mistaken for a fresh one.
    palette->rootView.FindByIdName("right")->title = "MY COLUMN";
    palette->rootView.FindByIdName("smallGLs")->isCollapsed = true;
    palette->Close();

    std::vector<std::string> lines;
    ASSERT_TRUE(tutil::ReadTextLines(UserLayout().string(), lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "UIDialog=PaletteTessaline");
    EXPECT_TRUE(archiCad::ui::IsCompleteLayout(lines));

    palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->rootView.FindByIdName("right")->title, "MY COLUMN");
    EXPECT_TRUE(palette->rootView.FindByIdName("smallGLs")->isCollapsed);
    // The same seven names in the same order show that restoring neither loses a page nor adds the
    // built-in pages a second time.
    EXPECT_EQ(PageNames(palette->rootView), (std::vector<std::string>{"Options", "3dView_1", "3dView_2", "3dView_3",
                                                                      "LibraryParts", "ItemList", "Properties"}));
    // Has to come before the file is removed: closing writes the layout, so a later close would
    // put the file back and the built-in tree would not be seen.
    palette->Close();

    // Without the file the built-in tree comes back.
    std::filesystem::remove(UserLayout());
    palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->rootView.FindByIdName("right")->title, "Title");
    EXPECT_FALSE(palette->rootView.FindByIdName("smallGLs")->isCollapsed);
}

TEST_F(Palette, ADamagedLayoutFileIsSetAsideAndTheCloseWritesAWholeNewOne)
{
    // The first line is right, but two braces are opened and none is closed, so the text fails as
    // incomplete and not as a layout of another dialog.
    const std::string cut = "UIDialog=PaletteTessaline\r\n{\r\n\thiddenSplitters=0\r\n\tUIView=UIView\r\n\t{";
    // The temporary stream ends with this statement, so the bytes are on disk before Open reads
    // them. Binary mode keeps the line ends as written, which the comparison at the end needs.
    std::ofstream(UserLayout(), std::ios::binary) << cut;
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_NE(palette->rootView.FindByIdName("main3dView"), nullptr) << "the built-in layout is used";
    // Checked before the close, because closing writes a new file under the same name and would
    // hide whether the damaged one had been moved away.
    EXPECT_FALSE(std::filesystem::exists(UserLayout()));
    palette->Close();

    std::vector<std::string> lines;
    ASSERT_TRUE(tutil::ReadTextLines(UserLayout().string(), lines));
    EXPECT_TRUE(archiCad::ui::IsCompleteLayout(lines));
    // The whole line must match, its five tabs included, so this also fixes how deep the view sits
    // in the written tree.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t\t\t\tidName=\"main3dView\""), lines.end());
    std::ifstream aside(UserLayout().string() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), cut) << "the user's file is kept as it was";
}

TEST_F(Palette, AUserLayoutThatCannotBeReadIsNeverWrittenOver)
{
    // A folder under the file's name exists but cannot be read as a file, which differs from a
    // missing layout: the palette must not take it as leave to write its own.
    std::filesystem::create_directories(UserLayout());  // there, but no file to read
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_NE(palette->rootView.FindByIdName("main3dView"), nullptr);
    // The failed reading turns saving off for this palette; the close below then leaves the path
    // alone although the built-in views are shown.
    EXPECT_FALSE(palette->userLayoutSavable);
    palette->Close();
    EXPECT_TRUE(std::filesystem::is_directory(UserLayout()));
}

TEST_F(Palette, OpeningAModelEndsInTheOpenPaletteAndClosingItEndsTheScenesAndPopUps)
{
    // Open() is not called here: opening the model has to bring up the palette by itself, and
    // ShowEditorWindow must then find that one and not make another.
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    PaletteTessaline* palette = dynamic_cast<PaletteTessaline*>(UIContext::Get().FindDialog(plugin::kMainPaletteGuid));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(plugin::ShowEditorWindow(true), palette);
    ASSERT_NE(Document().ActiveScene(), nullptr);
    for (const char* name : {"PROPERTIES", "ITEMLIST"})
        UIDialog::OpenPopup(std::make_unique<tsltest::RecordingPage>(name), false, name, 0, false, 250, 400, 0, 0, 0);
    // The palette and two pop-ups make three, so the fall to 0 after a single Close shows that the
    // palette took the pop-ups with it.
    ASSERT_EQ(UIContext::Get().OpenDialogCount(), 3u);

    palette->Close();
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 0u);
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_TRUE(Document().SelectedScenes().empty());
    // The viewer keeps its own pointer to the active scene besides the document's; both have to be
    // cleared or the viewer would go on pointing at a closed scene.
    EXPECT_EQ(tegl::MainActiveScene().activeScene, nullptr);
}

TEST_F(Palette, AViewsMenuOffersThePagesAndItsChoiceAddsAPageBesideTheOthers)
{
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    UIView* view = palette->rootView.FindByIdName("main3dView");
    ASSERT_NE(view, nullptr);
    view->isEditable = true;  // as the user makes it with the handle of its parent
    palette->Rebuild();
    ASSERT_NE(view->contextMenuItem, 0);
    // The counts build on each other: one page at first, 2 after \"3D View\", 3 after \"Item
    // List\", and still 3 after the unbuilt page and after a dismissed menu.
    const struct {
        const char* entry;
        size_t pages;
    } cases[] = {{"3D View", 2}, {"Item List", 3}, {"UI Editor", 3}, {"", 3}};  // a page not built yet changes nothing
    for (const auto& c : cases) {
        // The answer must be waiting before the click runs, because the menu asks for it while
        // RunUserActions is still working on that click.
        host::HostContextMenus::Get().QueueChoice(c.entry);
        Queue("click " + std::to_string(view->contextMenuItem));
        dg::RunUserActions();
        // Looked up anew in each round, so that neither the pointer nor the item id of the next
        // click dates from before a page was added.
        view = palette->rootView.FindByIdName("main3dView");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Pages().size(), c.pages) << c.entry;
    }
    const std::vector<std::string> lines = host::HostContextMenus::Get().Shown().back().lines;
    // Keeps what follows the \"Pages\" heading, whose entries are indented by two spaces. \"UI
    // Editor\" is among them although choosing it adds nothing.
    const std::vector<std::string> pages(std::find(lines.begin(), lines.end(), "Pages") + 1, lines.end());
    EXPECT_EQ(pages, (std::vector<std::string>{"  Library Parts", "  Item List", "  Properties", "  Options",
                                               "  3D View", "  UI Editor"}));
    // The added page goes behind the first one and has the plain name, without the number that the
    // built-in 3D views carry.
    EXPECT_EQ(view->Pages()[1]->idName, "3dView");
}

TEST_F(Palette, WithoutTheDeviceThePaletteHasNoViewsAndLeavesTheMenusAndTheLayoutAlone)
{
    // Must be cleared before Open, since the views are made while the palette opens; TearDown sets
    // the flag back.
    device->deviceResourcesReady = false;
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->rootView.Children().empty());
    EXPECT_TRUE(palette->rootView.Pages().empty());
    EXPECT_EQ(MenuMarks(), (std::vector<int32_t>{0, 0}));
    palette->Close();
    // An empty palette must not save: its layout would replace the user's arrangement with one
    // that has no views.
    EXPECT_FALSE(std::filesystem::exists(UserLayout()));
}

TEST_F(Palette, TheViewsTileThePaletteWithTheToolStripLeftAndTheColumnRight)
{
    PaletteTessaline* palette = Open();
    ASSERT_NE(palette, nullptr);
    const UIView* main = palette->rootView.FindByIdName("main3dView");
    const UIView* small = palette->rootView.FindByIdName("smallGLs");
    const UIView* right = palette->rootView.FindByIdName("right");
    ASSERT_TRUE(main && small && right);
    // The rectangles hold left, top, right and bottom in that order, so m[3] <= s[1] says that the
    // main view ends where the small ones begin or above it.
    const auto& m = main->rectangleCurrent;
    const auto& s = small->rectangleCurrent;
    const auto& r = right->rectangleCurrent;
    EXPECT_GT(m[1], 0) << "the options strip is above the views";
    EXPECT_LE(m[3], s[1]) << "the two small views are below the main one";
    EXPECT_EQ(m[0], s[0]);
    EXPECT_LE(m[2], r[0]) << "the right column is right of the views";
    EXPECT_GT(m[2] - m[0], r[2] - r[0]);
    EXPECT_GT(m[3] - m[1], s[3] - s[1]);

    // What a person sees: the palette's picture.
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("palette"), 1, written, error)) << error;
    // One dialog is open, so one picture is written. PaintDialog below draws the same dialog into
    // memory, and its size has to be the 900 by 800 the palette opened with.
    ASSERT_EQ(written.size(), 1u);
    const dg::Picture picture = dg::PaintDialog(palette->hostId);
    EXPECT_EQ(picture.width, 900);
    EXPECT_EQ(picture.height, 800);
    std::cout << "palette picture: " << written[0] << "\n";
}

}  // namespace

TEST_F(Palette, TheRightColumnShowsTheOpenScenesInTheItemList)
{
    ASSERT_TRUE(plugin::OpenFileInEditor(Model("cube.obj"), ""));
    auto* palette = dynamic_cast<PaletteTessaline*>(UIContext::Get().FindDialog(plugin::kMainPaletteGuid));
    ASSERT_NE(palette, nullptr);
    UIView* right = palette->rootView.FindByIdName("right");
    ASSERT_NE(right, nullptr);
    ui::PageItemList* list = nullptr;
    // A std::function and not auto, because the lambda has to call itself for the child views. The
    // item list may sit in a nested view, and the last match is kept.
    std::function<void(const UIView&)> find = [&](const UIView& view) {
        for (const auto& page : view.Pages())
            if (auto* found = dynamic_cast<ui::PageItemList*>(page.get())) list = found;
        for (const auto& child : view.Children()) find(*child);
    };
    find(*right);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->treeItem, 0);
    // More than one row means the tree holds the scene's content too, not just the scene, which is
    // expected as node 1.
    ASSERT_GT(DGTreeViewGetItemNum(list->tabPageId, list->treeItem), 1);
    EXPECT_EQ(DGTreeViewGetItemText(list->tabPageId, list->treeItem, 1).ToUtf8(), "cube");
    // Unselected and unfolded, as the user looks into it.
    Document().ActiveScene()->DeselectAll();
    // The tree keeps its own selection, so deselecting in the scene is not enough: without this
    // step the row could still be drawn as selected and its colour would not show.
    list->SyncSelectionFromScene();
    // Nodes count from 1, so the last one is included. The number is asked again on each pass and
    // not fixed before the loop.
    for (int32_t node = 1; node <= DGTreeViewGetItemNum(list->tabPageId, list->treeItem); ++node)
        DGTreeViewExpandItem(list->tabPageId, list->treeItem, node);

    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("palette"), 1, written, error)) << error;
    ASSERT_EQ(written.size(), 1u);
    // The scene's row is drawn in its blue.
    const dg::Picture picture = dg::PaintDialog(palette->hostId);
    size_t blue = 0;
    // Counts pixels with a strong low byte (blue) and weaker red and green: 0x2060FF passes, while
    // white, 0xFFFFFF, fails because its red is not below 0x80.
    for (uint32_t pixel : picture.pixels)
        blue += ((pixel & 0xFF) > 0xC0 && ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0xB0) ? 1 : 0;
    // More than 20 pixels are asked for, so that a few stray ones do not pass for the row's text.
    EXPECT_GT(blue, 20u);
    std::cout << "palette picture: " << written[0] << "\n";
}
