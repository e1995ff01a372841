// A control tree as layout text: the property lines of a new control, the children's
// blocks, reading a written tree back, unknown class names, the descriptor's keys and the
// descriptors each control class registers with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "tclass/TextFormat.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;

// Each test builds a control tree, turns it into lines with Write, or fills a control from lines
// with Read, and then compares the two. Both helpers hand tclass a handle made from the control's
// address, so the control must stay alive during the call; most of the tests simply keep it on the
// stack.
class ControlLayoutText : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the suite's first test, so the classes are registered
    // before any text names them.
    static void SetUpTestSuite() { tsltest::RegisterUIClasses(); }

    // With the default empty indentation the root's block starts at column zero, and each level of
    // children adds one TAB.
    static std::vector<std::string> Write(UIControl& control, const std::string& indentation = {})
    {
        std::vector<std::string> lines;
        tclass::WriteText(tclass::Class::MakeHandle(&control), lines, indentation);
        return lines;
    }
    // Fills a control the caller has already made. The first line names the root's class, and the
    // nested blocks become the control's children.
    static void Read(UIControl& control, const std::vector<std::string>& lines)
    {
        size_t index = 0;
        tclass::ReadText(tclass::Class::MakeHandle(&control), lines, index, false);
    }
};

// The comparison is exact, so adding, reordering or re-defaulting a saved property means changing
// this list. The block holds 26 property lines, and the offsets 27 and 28 in the nested test
// further down depend on that number.
TEST_F(ControlLayoutText, ANewControlWritesEverySavedPropertyWithItsDefaultInStorageOrder)
{
    UIControl control;
    const std::vector<std::string> expected = {
        "UIControl=UIControl",
        "{",
        "\tidName=\"\"",
        "\tstyleGroups=\"\"",
        "\tmargins=0,0,0,0",
        "\tpaddings=0,0,0,0",
        "\tanchors=fix,fix,none,none",
        "\trectangle=0,0,100,20",
        "\tsizeMin=0,0",
        "\tsizeMax=32767,32767",
        "\tautoSize=0,0",
        "\tisComponentChild=0",
        "\tisVisible=1",
        "\tisEnabled=1",
        "\tareComponentsVisible=1",
        "\tareChildrenVisible=1",
        "\ttext=\"\"",
        "\tcolorForeground=0,0,0",
        "\ttextStyle=normal",
        "\ttextAlign=left",
        "\ttoolTip=\"\"",
        "\ticon=\"\"",
        "\thasLimitValue=0,0",
        "\tlimitValue=0,0",
        "\tisFrame=0",
        "\tupdateMode=normal",
        "\tisLocked=0",
        "\tisSizeEditable=0,0",
        "}",
    };
    EXPECT_EQ(Write(control), expected);
}

// Looking up by name and by key must reach the same member object, so a key used twice or moved to
// another property shows up here.
TEST_F(ControlLayoutText, TheDescriptorKeysTheProperties)
{
    const tclass::ClassDress& dress = *UIControl::StaticClassInfo().dress;
    // Thirty entries: the 26 written properties, the three XYWH bindings and rectangleCurrent,
    // which has a key but is not written to the text.
    const struct {
        const char* name;
        int16_t key;
    } keys[] = {{"idName", 0},
                {"styleGroups", 1},
                {"isVisible", 2},
                {"isEnabled", 3},
                {"isComponentChild", 4},
                {"areChildrenVisible", 5},
                {"areComponentsVisible", 6},
                {"rectangle", 8},
                {"rectangleCurrent", 9},
                {"rectXYWH", 10},
                {"realXYWH", 11},
                {"realCurrXYWH", 12},
                {"anchors", 13},
                {"paddings", 14},
                {"margins", 15},
                {"autoSize", 16},
                {"sizeMin", 17},
                {"sizeMax", 18},
                {"text", 19},
                {"textStyle", 20},
                {"textAlign", 21},
                {"toolTip", 22},
                {"icon", 23},
                {"hasLimitValue", 24},
                {"limitValue", 25},
                {"isFrame", 26},
                {"updateMode", 27},
                {"isLocked", 28},
                {"isSizeEditable", 29},
                {"colorForeground", 31}};
    for (const auto& entry : keys) {
        const tclass::Dress* member = dress.FindMember(entry.name);
        // A fatal check, because the next line dereferences the member.
        ASSERT_NE(member, nullptr) << entry.name;
        EXPECT_EQ(member->key, entry.key) << entry.name;
        EXPECT_EQ(dress.FindByKey(entry.key), member) << entry.name;
    }
    // The numbering has gaps at 7 and 30, and looking up such a key gives null rather than a
    // neighbouring member.
    EXPECT_EQ(dress.FindByKey(7), nullptr);
    EXPECT_EQ(dress.FindByKey(30), nullptr);
    // Comparing the count with the table's size makes a member added to the descriptor fail here
    // until it gets its row above.
    EXPECT_EQ(dress.GetMemberCount(), std::size(keys));
    // The editor's x, y, width and height have no storage and are not saved.
    for (const char* binding : {"rectXYWH", "realXYWH", "realCurrXYWH"})
        EXPECT_TRUE(dress.FindMember(binding)->IsTransient());
    // FindMember returns the base type; the enum table belongs to VarDress, so the cast holds only
    // while textStyle is described by one.
    const auto* labels = static_cast<const tclass::VarDress*>(dress.FindMember("textStyle"))->enumTable;
    ASSERT_EQ(labels->size(), 9u);
    EXPECT_EQ((*labels)[7].name, "smallUnderline");
    EXPECT_EQ((*labels)[7].label, "Small Underline");
}

// The tree mixes components, ordinary children and classes with properties of their own. It is
// written, read into a fresh control and written again; equal texts show that nothing saved was
// lost or reordered.
TEST_F(ControlLayoutText, ChildrenAreNestedBlocksAndAWrittenTreeReadsBackLineForLine)
{
    UIControl root;
    auto* group = static_cast<UIGroup*>(root.InsertChild(std::make_unique<UIGroup>(), -1));
    group->idName = "options";
    group->anchors = {UIControl::anchorParent, UIControl::anchorNext, UIControl::anchorParent, UIControl::anchorNone};
    // The group takes ownership through the unique_ptr; the returned pointer is only for setting
    // the fields that follow.
    auto* check = group->InsertComponent(std::unique_ptr<UIControl>(UICheckButton::Create()), -1);
    // The quotes and the comma are characters the text format also uses itself, so this value
    // shows that they survive the trip.
    check->text = "With \"quotes\", and a comma";
    check->colorForeground = {1.0f, 0.5f, 0.25f};
    auto* edit = static_cast<UIEdit*>(group->InsertChild(std::make_unique<UIEdit>(), -1));
    edit->idName = "Mesh::smoothAngle";
    edit->decimalPrec = 3;
    edit->isCustomMode = false;
    edit->hasLimitValue = {1, 0};
    edit->limitValue = {-2.5, 0};
    auto* roll = static_cast<UIRoll*>(root.InsertChild(std::make_unique<UIRoll>(), -1));
    roll->initState = UIRoll::initCollapsed;
    // Built with true, the roll group already has its header and body as children, so both are
    // written as nested blocks.
    root.InsertChild(std::make_unique<UIRollGroup>(true), -1)->text = "section";
    auto* slider = static_cast<UISlider*>(root.InsertChild(std::make_unique<UISlider>(), -1));
    slider->numberOfSigns = 4;
    static_cast<UIMaterial*>(root.InsertChild(std::make_unique<UIMaterial>(), -1))->textForGeneral = "ALL";

    const std::vector<std::string> written = Write(root);
    // A component of a group inside the root: its block two TABs deep, its lines three.
    const auto at = std::find(written.begin(), written.end(), "\t\tUIControl=UICheckButton");
    ASSERT_NE(at, written.end());
    EXPECT_EQ(*(at + 1), "\t\t{");
    EXPECT_EQ(*(at + 2), "\t\t\tidName=\"\"");
    // Offset 0 is the class line, 1 the brace and 2 the first property, so the 26th and last
    // property is at 2 + 25 = 27, and the closing brace at 28.
    EXPECT_EQ(*(at + 27), "\t\t\tisSizeEditable=0,0");
    EXPECT_EQ(*(at + 28), "\t\t}");
    // The subclasses' own properties follow the control's.
    for (const char* line : {"\t\t\tuiEdit_type=0", "\t\t\tdecimalPrec=3", "\t\tinitState=collapsed",
                             "\t\tnumberOfSigns=4", "\t\ttextForGeneral=\"ALL\"", "\t\t\tlimitValue=-2.5,0"})
        EXPECT_NE(std::find(written.begin(), written.end(), line), written.end()) << line;
    for (const std::string& line : written) {
        EXPECT_EQ(line.find("rectangleCurrent"), std::string::npos);
        EXPECT_EQ(line.find("XYWH"), std::string::npos);
    }

    UIControl read;
    Read(read, written);
    EXPECT_EQ(Write(read), written);
    // The checks from here on cover what equal texts cannot show, such as the parent pointers. The
    // count is fatal because the loop indexes by it.
    ASSERT_EQ(read.children.size(), 5u);
    const std::vector<std::string> classes = {"UIGroup", "UIRoll", "UIRollGroup", "UISlider", "UIMaterial"};
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(read.children[i]->ClassName(), classes[i]);
        EXPECT_EQ(read.children[i]->parent, &read);
    }
    const UIControl& readGroup = *read.children[0];
    ASSERT_EQ(readGroup.children.size(), 2u);
    EXPECT_TRUE(readGroup.children[0]->isComponentChild);
    // The test never sets isFrame and a plain control starts with 0, so this value comes from how
    // the check button is made.
    EXPECT_TRUE(readGroup.children[0]->isFrame);
    EXPECT_EQ(readGroup.children[0]->text, "With \"quotes\", and a comma");
    EXPECT_FALSE(readGroup.children[1]->isComponentChild);
    EXPECT_EQ(static_cast<const UIEdit&>(*readGroup.children[1]).decimalPrec, 3);
    // The roll group read back gets its header and body from the text, not from itself.
    const auto& rollGroup = static_cast<const UIRollGroup&>(*read.children[2]);
    EXPECT_EQ(rollGroup.header, nullptr);
    // Two children, not four: the reader adds the pair from the text without a second pair built
    // by the roll group. The header pointer stays null even though a UIRoll is the first child.
    ASSERT_EQ(rollGroup.children.size(), 2u);
    EXPECT_EQ(rollGroup.children[0]->ClassName(), "UIRoll");
    EXPECT_TRUE(rollGroup.children[0]->isComponentChild);
}

// The block's decimalPrec is no property of a plain control. It has to be passed over without
// disturbing the nested label after it or the sibling block that follows.
TEST_F(ControlLayoutText, AnUnknownClassGivesAPlainControlThatTakesTheBlocksMembers)
{
    UIControl root;
    Read(root, {"UIControl=UIControl", "{", "\tUIControl=UIFancyWidget", "\t{", "\t\tidName=\"fancy\"",
                "\t\trectangle=1,2,3,4", "\t\tdecimalPrec=5", "\t\tUIControl=UILabel", "\t\t{", "\t\t\ttext=\"inner\"",
                "\t\t}", "\t}", "\tUIControl=UILabel", "\t{", "\t\tisComponentChild=1", "\t}", "}"});
    ASSERT_EQ(root.children.size(), 2u);
    const UIControl& fancy = *root.children[0];
    // The class records are compared by address, so this proves the exact class and not just an
    // equal name.
    EXPECT_EQ(fancy.GetClassInfo(), &UIControl::StaticClassInfo());
    EXPECT_EQ(fancy.idName, "fancy");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(fancy.rectangle, (ControlRect{1, 2, 3, 4}));
    ASSERT_EQ(fancy.children.size(), 1u);
    EXPECT_EQ(fancy.children[0]->text, "inner");
    EXPECT_EQ(fancy.children[0]->parent, &fancy);
    // The reader made it an ordinary child; its own line makes it a component again.
    EXPECT_EQ(root.children[1]->ClassName(), "UILabel");
    EXPECT_TRUE(root.children[1]->isComponentChild);
}

// Classes that add no saved property point to UIControl's descriptor itself, so a property added
// there reaches them at once.
TEST_F(ControlLayoutText, OnlyTheClassesWithPropertiesOfTheirOwnHaveTheirOwnDescriptor)
{
    const tclass::ClassDress* shared = UIControl::StaticClassInfo().dress;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetClassInfo(), &UIControl::StaticClassInfo());
    for (const tclass::ClassInfo* record :
         {&UIBindedControl::StaticClassInfo(), &UIButton::StaticClassInfo(), &UISpin::StaticClassInfo(),
          &UIRadioButton::StaticClassInfo(), &UICheckButton::StaticClassInfo(), &UITab::StaticClassInfo()})
        EXPECT_EQ(record->dress, shared) << record->name;
    // The order matters: index 0 must be UIEdit, the one that adds six members, giving 36 against
    // 31 for the others.
    const tclass::ClassDress* own[] = {UIEdit::StaticClassInfo().dress, UIRoll::StaticClassInfo().dress,
                                       UIMaterial::StaticClassInfo().dress, UISlider::StaticClassInfo().dress};
    for (size_t i = 0; i < std::size(own); ++i) {
        EXPECT_NE(own[i], shared);
        // The descriptor's name stays UIControl for these too, as on the left of the class lines
        // in the text, so the name cannot tell them apart.
        EXPECT_EQ(own[i]->name, "UIControl");
        EXPECT_EQ(own[i]->GetMemberCount(), shared->GetMemberCount() + (i == 0 ? 6u : 1u));
        for (size_t j = 0; j < i; ++j) EXPECT_NE(own[i], own[j]);
    }
    // The edit's own keys continue after 31, the last shared one. decimalPrec has -1 and yet is
    // written and read back, so the text does not depend on the key.
    EXPECT_EQ(own[0]->FindMember("uiEdit_type")->key, 32);
    EXPECT_EQ(own[0]->FindMember("decimalPrec")->key, -1);
}

}  // namespace
