// The page pattern: a page class registers under "UIPage" with its own descriptor or the
// page record's, its record makes no page, both kinds are pages in kind tests, a binding
// slot without index names no binding index; and a page's layout sources are the files of
// its source stem in the developer's folder, kept only when that folder exists.
#include "Src/PageClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "Src/ClassRegistration.h"
#include "Src/PageLayoutSources.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassDress.h"
#include "tests/common/TempFolder.h"

namespace {

using tclass::ClassInfo;

class OwnDressPage : public ui::PageClass<OwnDressPage> {
public:
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress()
        {
            AddSlot("manual");
            AddSlot("tree")->key = 0;
        }
    };
    OwnDressPage() : PageClass("own", "Own") {}
};

class PlainDressPage : public ui::PageClass<PlainDressPage> {
public:
    PlainDressPage() : PageClass("plain", "Plain") {}
};

// The two test classes are registered for the test and taken out of the tree after it,
// so that the start-up tree of the program stays as it is.
class PageClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin::RegisterClasses();
        OwnDressPage::RegisterClass("OwnDressPageForTest", tutil::Guid{});
        PlainDressPage::RegisterClass("PlainDressPageForTest", tutil::Guid{});
        ASSERT_TRUE(ClassInfo::NumberAll(0, 0));
    }
    void TearDown() override
    {
        for (ClassInfo* record : {&OwnDressPage::StaticClassInfo(), &PlainDressPage::StaticClassInfo()}) {
            std::vector<ClassInfo*>& all = ClassInfo::All();
            all.erase(std::remove(all.begin(), all.end(), record), all.end());
            std::vector<ClassInfo*>& siblings = record->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), record), siblings.end());
            record->parent = nullptr;
        }
        ClassInfo::NumberAll(0, 0);
    }
};

TEST_F(PageClassTest, PagesRegisterUnderThePageRecordAndMakeNoObject)
{
    ClassInfo& pages = archiCad::ui::UIPage::StaticClassInfo();
    for (ClassInfo* record : {&OwnDressPage::StaticClassInfo(), &PlainDressPage::StaticClassInfo()}) {
        SCOPED_TRACE(record->name);
        EXPECT_EQ(record->parent, pages.Final());
        EXPECT_TRUE(record->guid.IsNull());
        EXPECT_EQ(record->version, 0);
        ASSERT_NE(record->factory, nullptr);
        EXPECT_EQ(record->factory(), nullptr);
        EXPECT_TRUE(ClassInfo::IsKindOf(pages, *record));
        EXPECT_EQ(ClassInfo::FindByName(&pages, record->name), record);
    }
    EXPECT_EQ(OwnDressPage().GetClassInfo(), &OwnDressPage::StaticClassInfo());
    EXPECT_EQ(PlainDressPage().GetClassInfo(), &PlainDressPage::StaticClassInfo());
}

TEST_F(PageClassTest, AnOwnDressIsNewAndAPlainOneIsThePageRecords)
{
    tclass::ClassDress* own = OwnDressPage::StaticClassInfo().dress;
    ASSERT_NE(dynamic_cast<OwnDressPage::Dress*>(own), nullptr);
    EXPECT_EQ(own->name, "UIPage");  // the block a page's layout text writes
    EXPECT_NE(own->FindMember("idName"), nullptr);
    EXPECT_EQ(PlainDressPage::StaticClassInfo().dress, archiCad::ui::UIPage::StaticClassInfo().dress);

    // A slot names a control; only one with an index gives a binding index.
    ASSERT_NE(own->FindMember("manual"), nullptr);
    EXPECT_EQ(own->FindMember("manual")->key, -1);
    ASSERT_NE(own->FindMember("tree"), nullptr);
    EXPECT_EQ(own->FindMember("tree")->key, 0);
}

class PageLayoutSourcesTest : public ::testing::Test {
protected:
    void TearDown() override { archiCad::ui::SetLayoutSourceFolder({}); }
    tsltest::TempFolder checkout;
};

const char* const kTable[] = {"UIControl=UIControl", "{", "}"};

TEST_F(PageLayoutSourcesTest, TheStemIsUiAndTheClassNameWithoutNamespace)
{
    EXPECT_EQ(ui::PageSourceStem("PageAbout"), "ui_PageAbout");
    EXPECT_EQ(ui::PageSourceStem("Page3dView"), "ui_Page3dView");
}

TEST_F(PageLayoutSourcesTest, FilesOfTheSourceStemAreKeptOnlyWhenTheirFolderExists)
{
    std::filesystem::create_directories(std::filesystem::path(checkout.Host()) / "Src");
    const std::string folder = win::FromHostPath(checkout.Host());
    const struct {
        std::string sourceFolder;
        std::string user, header;
    } cases[] = {
        {"", "", ""},  // a user's machine
        {folder, folder + "\\Src\\ui_PageAbout.LAYOUT", folder + "\\Src\\ui_PageAbout_LAYOUT.h"},
        {folder + "\\missing", "", ""},  // a folder that is not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceFolder);
        archiCad::ui::SetLayoutSourceFolder(c.sourceFolder);
        archiCad::ui::UIPage page("about", "Tessaline - About");
        ui::SetPageLayoutSources(page, "PageAbout", kTable);
        EXPECT_EQ(page.layoutUserPath, c.user);
        EXPECT_EQ(page.layoutEmbeddedPath, c.header);
        EXPECT_EQ(page.embeddedLines, kTable);
        EXPECT_EQ(page.embeddedLineCount, 3u);
    }
}

}  // namespace
