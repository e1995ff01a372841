// The browser palette's model files: opened from the list in the editor, whose rendered
// thumbnail lands in the cache under the data folder and shows in the list; separate
// thumbnails for equal names in two user folders; renaming with the cache file, deleting
// with it, removing thumbnails; a typed name that would leave the folder or take an
// existing file's place is refused, and every failure to rename or remove is told.
#include <gtest/gtest.h>

#include <filesystem>

#include "Src/PaletteGuids.h"
#include "foundation/Md5.h"
#include "foundation/Paths.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGListView.h"
#include "tests/shell/PageBrowserFixture.h"

namespace {

namespace fs = std::filesystem;
using tsltest::BrowserTest;

// Checks that a model file, its cached thumbnail and its row in the browser list stay in step when
// the user opens, renames or deletes the model or removes its thumbnail. Most tests start in the
// models folder and act through the fixture's scripted selections and context menus, then compare
// the disk, the cache and the row's icon. Answers to text boxes and alerts must be queued before
// the menu is asked for, because they are used up while the command runs. A cache file planted by
// hand shows in the list only after LoadThumbnails or BuildList.
class BrowserFilesTest : public BrowserTest {
protected:
    // The page walked into the models folder, whose files are listed.
    ui::PageBrowser& InModels()
    {
        ui::PageBrowser& page = OpenBrowser();
        // Adding the folder creates a row whose text is the folder's full path, and the double
        // click in the next step looks that row up by this text.
        AddFolder(page, Folder("models"));
        Open(page, Folder("models"));
        return page;
    }
    // The cache file of a model of the models folder, on the Linux side.
    fs::path Cached(const std::string& root, const std::string& subFolder, const std::string& file) const
    {
        // Uses the program's own path function, so the tests look where the page writes; the form
        // of that path is pinned separately by the first test.
        return win::ToHostPath(ui::BrowserThumbnailPath(Folder(root), subFolder, file).c_str());
    }
    // A cache file made by hand, as an earlier opening would have left it.
    void MakeThumbnail(const fs::path& path) const
    {
        // copy_file doesn't create missing folders, and without options it fails when the target
        // exists, so a thumbnail can be planted only where there is none.
        fs::create_directories(path.parent_path());
        fs::copy_file(fs::path(TSL_TEST_DATA) / "models" / "checker.tga", path);
    }
    int16_t IconOf(const ui::PageBrowser& page, const std::string& text) const
    {
        // A result of 0 means a picture made from an image, that is, a cached thumbnail; a model
        // without one gives kModelIcon.
        return DGListViewGetItemImage(page.tabPageId, page.listItem, ItemOf(page, text)).ResourceId();
    }
};

TEST_F(BrowserFilesTest, TheThumbnailCachePathHoldsTheRootsDigestTheSubFolderAndTheFileName)
{
    const std::string root = "C:\\Models";
    // The file's own extension is kept and .png is added, so chair.fbx and chair.obj get separate
    // thumbnails. An empty sub-folder must not leave a doubled backslash.
    EXPECT_EQ(ui::BrowserThumbnailPath(root, "", "chair.fbx"),
              tutil::GetDataFolder() + "\\Thumbnails\\" + tutil::Md5Hex(root) + "\\chair.fbx.png");
    EXPECT_EQ(ui::BrowserThumbnailPath(root, "a\\b", "chair.fbx"),
              tutil::GetDataFolder() + "\\Thumbnails\\" + tutil::Md5Hex(root) + "\\a\\b\\chair.fbx.png");
}

TEST_F(BrowserFilesTest, AModelOpenedFromTheListEndsInTheEditorAndItsThumbnailIsCached)
{
    // The thumbnail is rendered on the GPU, so without a device there would be nothing to find in
    // the cache.
    if (!device) GTEST_SKIP() << "no Vulkan device";
    ui::PageBrowser& page = InModels();
    const struct {
        const char* subFolder;
        const char* file;
    } cases[] = {{"", "chair.fbx"}, {"", "CHAIR.OBJ"}, {"cabinet", "stand.dae"}, {"cabinet\\deep", "box.stl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The first two cases share the top folder and need no rebuild; for the others the
        // sub-folder is set directly and the list is built anew, instead of double clicking down
        // the tree.
        if (std::string(c.subFolder) != page.browser_subFolder) {
            page.browser_subFolder = c.subFolder;
            page.BuildList();
        }
        const fs::path cached = Cached("models", c.subFolder, c.file);
        EXPECT_FALSE(fs::exists(cached));
        EXPECT_EQ(IconOf(page, c.file), ui::PageBrowser::kModelIcon);
        ASSERT_TRUE(Open(page, c.file));
        const te3d::Scene* scene = plugin::Globals::Instance().ActiveScene();
        ASSERT_NE(scene, nullptr) << "the model is the editor's active scene";
        EXPECT_EQ(scene->filePath, page.browser_subFolder.empty()
                                       ? Folder("models") + "\\" + c.file
                                       : Folder("models") + "\\" + c.subFolder + "\\" + c.file);
        EXPECT_NE(archiCad::ui::UIContext::Get().FindDialog(plugin::kMainPaletteGuid), nullptr) << "the editor";
        // The thumbnail reaches the cache through queued UI events, so they have to be dispatched
        // before the file and the icon are checked.
        archiCad::ui::UIContext::Get().DispatchAllEvents();
        EXPECT_TRUE(fs::exists(cached)) << cached;
        EXPECT_EQ(IconOf(page, c.file), 0) << "the list shows the cached picture";
        // List items count from 1 and entries from 0, hence the subtraction.
        EXPECT_TRUE(page.entries[static_cast<size_t>(ItemOf(page, c.file)) - 1].hasThumbnail);
    }
    // The same name in another user folder has a thumbnail of its own.
    page.browser_root = Folder("other");
    // The last case left the page in cabinet\deep, which the other folder doesn't have.
    page.browser_subFolder.clear();
    page.BuildList();
    // The model icon shows although models has a cached chair.fbx by now, since the digest of the
    // root keeps the two apart.
    EXPECT_EQ(IconOf(page, "chair.fbx"), ui::PageBrowser::kModelIcon);
    ASSERT_TRUE(Open(page, "chair.fbx"));
    archiCad::ui::UIContext::Get().DispatchAllEvents();
    EXPECT_TRUE(fs::exists(Cached("other", "", "chair.fbx")));
    EXPECT_NE(Cached("other", "", "chair.fbx"), Cached("models", "", "chair.fbx"));
}

TEST_F(BrowserFilesTest, AThumbnailEventForASceneNotInTheListWritesNothing)
{
    ui::PageBrowser& page = InModels();
    te3d::Scene scene;
    // The file name matches a listed row and only the folder differs, so comparing names alone
    // would write the wrong thumbnail.
    scene.filePath = Folder("elsewhere\\chair.fbx");
    scene.itemPreview.width = scene.itemPreview.height = 2;
    scene.itemPreview.channels = 4;
    // Two by two pixels of four channels make the 16 bytes.
    scene.itemPreview.pixels.assign(16, 200);
    Document().SetActiveScene(&scene);
    page.OnMessage(archiCad::ui::UIEvent{"thumbnail_browser_changed"});
    EXPECT_FALSE(fs::exists(Cached("models", "", "chair.fbx")));
    // With the path of a listed file the same event does write, which shows that the path, and not
    // the made-up picture, held it back before.
    scene.filePath = Folder("models\\chair.fbx");
    page.OnMessage(archiCad::ui::UIEvent{"thumbnail_browser_changed"});
    // The scene is a local variable, so the document must let go of it before the test ends.
    Document().SetActiveScene(nullptr);
    EXPECT_TRUE(fs::exists(Cached("models", "", "chair.fbx"))) << "the scene's own file";
    EXPECT_EQ(IconOf(page, "chair.fbx"), 0);
}

TEST_F(BrowserFilesTest, RenamingTakesTheCacheFileAlongAndKeepsTheNameInsideTheFolder)
{
    ui::PageBrowser& page = InModels();
    MakeThumbnail(Cached("models", "", "chair.fbx"));
    page.LoadThumbnails();
    // The cases form a chain, each renaming what the one before left. Colons and backslashes
    // become underscores and the extension is kept, so "..\..\escaped" gives ".._.._escaped.fbx".
    // A bare ".." is refused with an alert, and an empty name changes nothing and says nothing.
    const struct {
        const char* typed;
        const char* file;  // the model afterwards
        bool told;         // the user is told why nothing was renamed
    } cases[] = {
        {"new:name", "new_name.fbx", false},
        {"..\\..\\escaped", ".._.._escaped.fbx", false},
        {"C:\\Windows\\x", "C__Windows_x.fbx", false},
        {"CHAIR", "CHAIR.fbx", false},  // only the spelling
        {"..", "CHAIR.fbx", true},
        {"", "CHAIR.fbx", false},
    };
    std::string current = "chair.fbx";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t alerts = Alerts().size();
        Select(page, current);
        // The text box shows the name without its extension, and the scripted typing has to name
        // that text, so it follows the current file from case to case.
        AnswerTextBox(tutil::FileName(current, true), c.typed);
        const std::vector<std::string> menu = ContextMenu(page, "Rename...");
        EXPECT_EQ(menu, (std::vector<std::string>{"Rename...", "Delete...", "Remove Thumbnail"}));
        EXPECT_TRUE(OnDisk("models/" + std::string(c.file)));
        EXPECT_TRUE(fs::exists(Cached("models", "", c.file))) << "the thumbnail follows the model";
        EXPECT_EQ(Alerts().size(), alerts + (c.told ? 1 : 0));
        current = c.file;
    }
    EXPECT_FALSE(OnDisk("escaped.fbx")) << "nothing left the folder";
}

TEST_F(BrowserFilesTest, ARenameNeverReplacesAnExistingFileAndAFailureIsTold)
{
    ui::PageBrowser& page = InModels();
    // Both files are compared by content, since a replaced file would still exist under its name.
    const std::string chairBytes = temp_.ReadBytes("models/chair.fbx");
    std::ofstream(folder_ / "models" / "taken.fbx") << "the user's other model";
    page.BuildList();
    Select(page, "chair.fbx");
    AnswerTextBox("chair", "taken");
    ContextMenu(page, "Rename...");
    EXPECT_EQ(temp_.ReadBytes("models/taken.fbx"), "the user's other model") << "the existing file stays";
    EXPECT_EQ(temp_.ReadBytes("models/chair.fbx"), chairBytes);
    ASSERT_FALSE(Alerts().empty());
    EXPECT_EQ(Alerts().back().title, "Rename File");
    EXPECT_NE(Alerts().back().smallText.find("exists already"), std::string::npos) << Alerts().back().smallText;

    // The file went behind the list's back: the rename fails and says so.
    Select(page, "chair.fbx");
    // Removed after the selection, so the row is still there to be renamed while its file is not.
    fs::remove(folder_ / "models" / "chair.fbx");
    AnswerTextBox("chair", "fresh");
    const size_t alerts = Alerts().size();
    ContextMenu(page, "Rename...");
    ASSERT_EQ(Alerts().size(), alerts + 1);
    EXPECT_NE(Alerts().back().smallText.find("could not be renamed"), std::string::npos);
    EXPECT_FALSE(OnDisk("models/fresh.fbx"));
}

TEST_F(BrowserFilesTest, DeletingAsksFirstRemovesTheCacheFileAndTellsWhatCouldNotBeRemoved)
{
    ui::PageBrowser& page = InModels();
    MakeThumbnail(Cached("models", "", "chair.fbx"));
    page.BuildList();
    Select(page, "chair.fbx");
    host::StandInHost::Get().QueueAlertAnswer(2);  // "No"
    ContextMenu(page, "Delete...");
    ASSERT_FALSE(Alerts().empty());
    // Alerts returns a new list on each call, so the record is copied; a reference into that
    // temporary would dangle.
    const host::AlertRecord question = Alerts().back();
    EXPECT_EQ(question.kind, -2);
    EXPECT_EQ(question.title, "Delete File(s)");
    EXPECT_EQ(question.largeText, "Are you sure you want to permanently delete the file(s) ?");
    EXPECT_EQ(question.smallText, " - chair.fbx\n");
    EXPECT_EQ(question.buttons[0], "Yes");
    EXPECT_EQ(question.buttons[1], "No");
    EXPECT_TRUE(OnDisk("models/chair.fbx"));

    // Adds a second row to the selection; chair.fbx is still selected because the first question
    // was answered with "No".
    DGListViewSelectItem(page.tabPageId, page.listItem, ItemOf(page, "CHAIR.OBJ"), true);
    fs::remove(folder_ / "models" / "CHAIR.OBJ");  // gone behind the list's back
    host::StandInHost::Get().QueueAlertAnswer(1);  // "Yes"
    const size_t alerts = Alerts().size();
    ContextMenu(page, "Delete...");
    EXPECT_FALSE(OnDisk("models/chair.fbx"));
    EXPECT_FALSE(fs::exists(Cached("models", "", "chair.fbx")));
    // One file that can't be removed doesn't stop the other: chair.fbx and its thumbnail are gone,
    // and the second alert names CHAIR.OBJ alone.
    ASSERT_EQ(Alerts().size(), alerts + 2) << "the question, then what could not be removed";
    EXPECT_NE(Alerts().back().smallText.find("CHAIR.OBJ (it could not be removed)"), std::string::npos)
        << Alerts().back().smallText;
    EXPECT_EQ(Texts(page), (std::vector<std::string>{". .", "cabinet", "Chairs"}));
}

TEST_F(BrowserFilesTest, RemovingAThumbnailShowsTheModelIconAtOnceWithoutRebuildingTheList)
{
    ui::PageBrowser& page = InModels();
    EXPECT_EQ(ContextMenu(page, ""), std::vector<std::string>{}) << "no selection, no menu";
    Select(page, "chair.fbx");
    // With no cache file the entry is still listed but disabled; the rename test sees it enabled
    // because a thumbnail is there.
    EXPECT_EQ(ContextMenu(page, ""),
              (std::vector<std::string>{"Rename...", "Delete...", "Remove Thumbnail (disabled)"}));
    MakeThumbnail(Cached("models", "", "chair.fbx"));
    page.LoadThumbnails();
    EXPECT_EQ(IconOf(page, "chair.fbx"), 0);
    // Empties the log, so that the lines read below come from the removal and not from building
    // the list.
    dg::TakeCallLog();
    ContextMenu(page, "Remove Thumbnail");
    EXPECT_FALSE(fs::exists(Cached("models", "", "chair.fbx")));
    EXPECT_EQ(IconOf(page, "chair.fbx"), ui::PageBrowser::kModelIcon);
    for (const std::string& line : dg::TakeCallLog()) EXPECT_EQ(line.find("ListViewDeleteAll"), std::string::npos);
    Select(page, "cabinet");
    EXPECT_EQ(ContextMenu(page, ""), std::vector<std::string>{}) << "a sub-folder has no menu";
}

}  // namespace
