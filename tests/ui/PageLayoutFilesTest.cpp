// A page's layout on disk: the user file wins over the built-in table, a damaged user file
// keeps the built-in layout, the layout is bound as it is read, and a saved layout reads
// back to the same lines, written as a user file and a C header.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "tclass/MemberOffset.h"
#include "tclass/TextFormat.h"
#include "tests/common/TempFolder.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;
using Lines = std::vector<std::string>;

const char* const kBuiltIn[] = {"UIControl=UIControl",  "{",   "\trectangle=0,0,300,200",
                                "\tUIControl=UIButton", "\t{", "\t\tidName=\"apply\"",
                                "\t\ttext=\"Apply\"",   "\t}", "}"};

// A page bound to its own member "level", as pages that show their own state are.
class LevelPage : public UIPage {
public:
    LevelPage() : UIPage("level", "Level")
    {
        bindables.AddClass(StaticClassInfo().dress);
        bindables.AddInstance(this);
    }
    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    struct Dress : UIPage::Dress {
        Dress()
        {
            name = "LevelPage";
            AddInt32Var("level", TCLASS_OFFSET(LevelPage, level));
        }
    };
    int32_t level = 0;
};

class PageLayoutFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tsltest::RegisterUIClasses();
        static const bool registered = [] {
            tclass::ClassInfo::RegisterUnder(LevelPage::StaticClassInfo(), &UIPage::StaticClassInfo(), "LevelPage", "",
                                             0, new LevelPage::Dress, false, nullptr);
            return true;
        }();
        (void)registered;
    }
    static Lines Written(const UIPage& page)
    {
        Lines lines;
        tclass::WriteText(tclass::Class::MakeHandle(const_cast<UIControl*>(&page.root)), lines, "");
        return lines;
    }
    tsltest::TempFolder folder;
};

TEST_F(PageLayoutFiles, TheUserFileWinsOverTheBuiltInTableAndIsBoundAsItIsRead)
{
    folder.WriteBytes("ui_PageLevel.LAYOUT",
                      "UIControl=UIControl\r\n{\r\n\tUIControl=UIEdit\r\n\t{\r\n\t\tidName=\"level\"\r\n\t}\r\n}");
    LevelPage page;
    page.SetLayoutSources(folder.Path("ui_PageLevel.LAYOUT"), "", kBuiltIn, std::size(kBuiltIn));
    EXPECT_TRUE(page.LoadLayout());
    ASSERT_EQ(page.root.children.size(), 1u);
    EXPECT_EQ(page.root.children[0]->ClassName(), "UIEdit");
    ASSERT_EQ(page.boundControls.size(), 1u);
    EXPECT_NE(page.boundControls[0]->boundDress, nullptr);
    EXPECT_EQ(page.boundControls[0]->boundObjects->front(), &page);
    // Loading again replaces the tree, and without the user file the table gives it.
    std::filesystem::remove(std::filesystem::path(folder.Host()) / "ui_PageLevel.LAYOUT");
    EXPECT_TRUE(page.LoadLayout());
    ASSERT_EQ(page.root.children.size(), 1u);
    EXPECT_EQ(page.FindControl("apply")->text, "Apply");
    EXPECT_EQ(page.root.rectangle, (ControlRect{0, 0, 300, 200}));
    EXPECT_EQ(page.boundControls[0]->boundDress, nullptr);  // "apply" names no member
    // No source at all: an empty page and false.
    LevelPage empty;
    EXPECT_FALSE(empty.LoadLayout());
    EXPECT_TRUE(empty.root.children.empty());
}

TEST_F(PageLayoutFiles, ATruncatedOrEmptyUserFileKeepsTheBuiltInLayoutAndIsSetAside)
{
    for (const char* bytes : {"", "UIControl=UIControl\r\n{\r\n\tUIControl=UIButton\r\n\t{"}) {
        SCOPED_TRACE(bytes);
        folder.WriteBytes("ui_PageLevel.LAYOUT", bytes);
        LevelPage page;
        page.SetLayoutSources(folder.Path("ui_PageLevel.LAYOUT"), "", kBuiltIn, std::size(kBuiltIn));
        EXPECT_TRUE(page.LoadLayout());
        EXPECT_NE(page.FindControl("apply"), nullptr);
        EXPECT_EQ(folder.ReadBytes("ui_PageLevel.LAYOUT.bad"), bytes);
        std::filesystem::remove(std::filesystem::path(folder.Host()) / "ui_PageLevel.LAYOUT.bad");
    }
}

TEST_F(PageLayoutFiles, ASavedLayoutReadsBackToTheSameLinesAndItsHeaderIsWritten)
{
    LevelPage page;
    page.root.rectangle = {0, 0, 240, 120};
    page.root.paddings = {4, 4, 4, 4};
    UIControl* group = page.root.InsertChild(std::make_unique<UIGroup>(), -1);
    group->idName = "group";
    group->anchors = {UIControl::anchorParent, UIControl::anchorParent, UIControl::anchorParent, UIControl::anchorNone};
    UIControl* label = group->InsertChild(std::make_unique<UILabel>(), -1);
    label->text = "Level \"high\"";
    UIControl* edit = group->InsertChild(std::make_unique<UIEdit>(), -1);
    edit->idName = "level";
    page.SetLayoutSources(folder.Path("ui_PageLevel.LAYOUT"), folder.Path("ui_PageLevel_LAYOUT.h"), nullptr, 0);
    const Lines before = Written(page);
    ASSERT_TRUE(page.SaveLayout(true, true));
    EXPECT_NE(folder.ReadBytes("ui_PageLevel_LAYOUT.h").find("const char *ui_PageLevel_LAYOUT[]={"), std::string::npos);

    LevelPage again;
    again.SetLayoutSources(folder.Path("ui_PageLevel.LAYOUT"), "", nullptr, 0);
    ASSERT_TRUE(again.LoadLayout());
    EXPECT_EQ(Written(again), before);
    EXPECT_EQ(again.FindControl("level")->ClassName(), "UIEdit");
    EXPECT_EQ(again.FindBindedControl("level")->boundObjects->front(), &again);

    // Without paths nothing is written, and that is no failure.
    LevelPage pathless;
    EXPECT_TRUE(pathless.SaveLayout(true, true));
    // A path in a folder that does not exist is dropped: nothing to write there either.
    pathless.SetLayoutSources(folder.Path("missing\\ui_PageLevel.LAYOUT"), "", nullptr, 0);
    EXPECT_TRUE(pathless.layoutUserPath.empty());
    EXPECT_TRUE(pathless.SaveLayout(true, false));
}

}  // namespace
