// The split-view tree in the layout text: the view's member keys and enumeration texts,
// its page and child blocks, a page block of a class the dialog cannot create, and the
// round trip from a tree to its text and back.
#include <gtest/gtest.h>

#include "tclass/TextFormat.h"
#include "tclass/VarDress.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIDialog;
using archiCad::ui::UIPage;
using archiCad::ui::UIView;
using tsltest::RecordingPage;

// A page class registered under the page record as "Options", sharing its descriptor.
class OptionsPage : public RecordingPage {
public:
    // The name given here reappears in the tests as the written idName "options" and as the title
    // "options title".
    OptionsPage() : RecordingPage("options") {}
    static tclass::ClassInfo& StaticClassInfo()
    {
        // A record of its own, separate from the one of UIPage, is what lets this class be
        // registered under another name while it shares the members.
        static tclass::ClassInfo record;
        return record;
    }
    // The writer takes the class name of a page block from this record, which gives the line
    // "UIPage=Options" expected below.
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
};

// The initialiser of a static local runs once per process, so each test can call this from SetUp
// without registering the classes twice.
void RegisterOnce()
{
    static const bool registered = [] {
        tsltest::RegisterUIClasses();
        // The descriptor of UIPage is read here as an argument, so the UI classes have to be
        // registered before this call.
        tclass::ClassInfo::RegisterUnder(OptionsPage::StaticClassInfo(), &UIPage::StaticClassInfo(), "Options", "", 0,
                                         UIPage::StaticClassInfo().dress, false, nullptr);
        return true;
    }();
    (void)registered;
}

// A palette whose layout text can name "Options" pages.
class LayoutDialog : public UIDialog {
public:
    std::unique_ptr<UIPage> CreatePage(const std::string& className) override
    {
        // The name must match the one used at registration, or a page that was written could not
        // be created again when its text is read.
        if (className == "Options") return std::make_unique<OptionsPage>();
        // A null result tells the reader that the class is unknown, and it then skips the block.
        return nullptr;
    }
};

class ViewLayoutText : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        RegisterOnce();
    }
    static UIDialog* Open(const std::string& guid)
    {
        // It has to be a LayoutDialog, because page blocks are turned into objects through its
        // CreatePage.
        auto* dialog = new LayoutDialog;
        dialog->OpenPalette(guid, false, nullptr, 0, 0, 0);
        return dialog;
    }
    static std::vector<std::string> Write(UIView& view)
    {
        std::vector<std::string> lines;
        tclass::WriteText(tclass::Class::MakeHandle(&view), lines, "");
        return lines;
    }
    // Replaces the content of the view: pages and children are removed first, so that those found
    // afterwards all come from the text. Members the text does not name keep their values.
    static void Read(UIView& view, const std::vector<std::string>& lines)
    {
        view.RemoveAllPages();
        view.DeleteChildren();
        size_t index = 0;
        tclass::ReadText(tclass::Class::MakeHandle(&view), lines, index, false);
    }
};

// The key table pins the number of each member, including the gap at 6. A key of -1 marks a member
// that can be found by name only, so the lookup by key is left out for it.
TEST_F(ViewLayoutText, MembersCarryTheirKeysAndTheEnumerationsTheirTexts)
{
    const tclass::Dress* dress = UIView::StaticClassInfo().dress;
    ASSERT_NE(dress, nullptr);
    const std::pair<const char*, int16_t> keys[] = {
        {"type", 0},         {"isVisible", 1},   {"isEditable", 2},       {"isTitle", 3},      {"title", 4},
        {"titleSize", 5},    {"titleStyle", -1}, {"rectangleCurrent", 7}, {"paddings", 8},     {"margins", 9},
        {"sizeMin", 10},     {"sizeMax", 11},    {"isCollapsable", 12},   {"isCollapsed", 13}, {"splitPercent", 14},
        {"isSizeFixed", 15}, {"fixedSize", 16},  {"hideTitleSize", 17},   {"idName", 18},
    };
    for (const auto& [name, key] : keys) {
        const tclass::Dress* member = dress->FindMember(name);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->key, key) << name;
        if (key >= 0) {
            EXPECT_EQ(dress->FindByKey(key), member) << name;
        }
    }
    EXPECT_EQ(dress->FindByKey(6), nullptr);
    // Having a key does not mean being written: rectangleCurrent has key 7 but is worked out by
    // the layout, so it is missing from the names expected below.
    EXPECT_FALSE(dress->FindMember("rectangleCurrent")->IsStored());
    // Only for enumeration members, since the cast and the table are used without a check.
    auto texts = [&](const char* member) {
        std::string all;
        for (const tclass::EnumEntry& entry :
             *static_cast<const tclass::VarDress*>(dress->FindMember(member))->enumTable)
            all += entry.name + "/" + entry.label + " ";
        return all;
    };
    EXPECT_EQ(texts("type"), "empty/Empty splitH/SplitH splitV/SplitV page/Page ");
    EXPECT_EQ(texts("titleStyle"), "normal/Normal bold/Bold italic/Italic ");
    // Written in the order of the members in the object.
    UIDialog* dialog = Open("{K}");
    const std::vector<std::string> lines = Write(dialog->rootView);
    std::string names;
    // Skips the class line and the opening brace, and stops before the closing one. In
    // "\ttype=splitH" the equals sign is at 5, so four characters from position 1 give "type".
    for (size_t i = 2; i + 1 < lines.size(); ++i) names += lines[i].substr(1, lines[i].find('=') - 1) + " ";
    EXPECT_EQ(names,
              "type idName titleSize titleStyle sizeMin sizeMax margins paddings isSizeFixed fixedSize "
              "hideTitleSize splitPercent isVisible isTitle title isCollapsable isCollapsed isEditable ");
}

TEST_F(ViewLayoutText, ATreeWithPagesReadsBackAsItWasWritten)
{
    UIDialog* source = Open("{A}");
    UIView& root = source->rootView;
    root.idName = "top";
    root.Split(UIView::splitH);
    UIView& pages = *root.Children()[0];
    pages.AttachPage(std::make_unique<OptionsPage>());
    pages.AttachPage(std::make_unique<OptionsPage>());
    // The quotes and the comma check that a text survives even when it contains characters the
    // format might use itself.
    pages.title = "Two \"pages\", one view";
    pages.titleStyle = UIView::italic;
    pages.margins = {1, 2, 3, 4};
    pages.splitPercent = 0.25f;
    pages.isCollapsed = true;
    root.Children()[1]->Split(UIView::splitV);
    // A flag changed two levels down shows that nested views are written and read with their own
    // members.
    root.Children()[1]->Children()[1]->isVisible = false;
    const std::vector<std::string> lines = Write(root);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "UIView=UIView");
    EXPECT_EQ(lines[2], "\ttype=splitH");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\tUIPage=Options"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t\tidName=\"options\""), lines.end());
    for (const std::string& line : lines) EXPECT_EQ(line.find("rectangleCurrent"), std::string::npos) << line;

    UIDialog* target = Open("{B}");
    Read(target->rootView, lines);
    // Comparing the two texts covers every stored member of the whole tree at once. The checks
    // that follow look at what the text cannot show, such as the links to parent and host.
    EXPECT_EQ(Write(target->rootView), lines);
    const UIView& read = *target->rootView.Children()[0];
    ASSERT_EQ(read.Pages().size(), 2u);
    EXPECT_EQ(read.Pages()[1]->hostView, &read);
    EXPECT_EQ(read.Pages()[1]->Title(), "options title");
    EXPECT_EQ(read.type, UIView::page);
    EXPECT_EQ(read.Parent(), &target->rootView);
    // The rectangle is not in the text, so a view that was read holds its initial value until a
    // layout runs.
    EXPECT_EQ(read.rectangleCurrent, (std::array<int16_t, 4>{0, 0, 400, 400}));
    EXPECT_EQ(target->rootView.FindByIdName("top"), &target->rootView);
    target->Rebuild();  // the read tree can be shown
    EXPECT_NE(read.tabControlItem, 0);
}

TEST_F(ViewLayoutText, APageBlockOfAnUnknownClassIsSkippedWholeAndTheRestIsRead)
{
    UIDialog* dialog = Open("{U}");
    UIView& root = dialog->rootView;
    // The skipped block has an inner block and a further member after it, so the skip has to match
    // braces and not stop at the first closing one. Its title and idName must not end up in the
    // root, which keeps "Before" and takes "after".
    Read(root, {"UIView=UIView",
                "{",
                "\ttitle=\"Before\"",
                "\tUIPage=NoSuchPage",
                "\t{",
                "\t\ttitle=\"Inside\"",
                "\t\tUIControl=UIControl",
                "\t\t{",
                "\t\t\ttitle=\"Deeper\"",
                "\t\t}",
                "\t\tidName=\"still inside\"",
                "\t}",
                "\tidName=\"after\"",
                "\tUIPage=Options",
                "\t{",
                "\t\ttitle=\"Known\"",
                "\t}",
                "\tUIView=UIView",
                "\t{",
                "\t\ttitle=\"Child\"",
                "\t}",
                "}"});
    EXPECT_EQ(root.title, "Before");
    EXPECT_EQ(root.idName, "after");
    ASSERT_EQ(root.Pages().size(), 1u);
    EXPECT_EQ(root.Pages()[0]->Title(), "Known");
    // The child block after the skipped one is read too.
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.Children()[0]->title, "Child");
}

}  // namespace
