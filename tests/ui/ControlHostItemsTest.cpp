// The host items of the control classes: what each class appends and sets up when the page
// creates its items (type, variant, fourth argument, placeholder, texts, fonts, icons and
// limits), the edits' kinds and flags, radio groups, pop-up entries, the tab's two steps, the
// roll-down's start state, the 3D view window, and the host objects of buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dg/DGItemObjects.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTabControl.h"
#include "platform/win/WinWindow.h"
#include "tests/ui/ControlItemsFixture.h"
#include "vulkan/Window.h"

namespace {

using namespace archiCad::ui;
using tsltest::Bind;
using tsltest::Numbers;

class ControlHostItems : public tsltest::ControlItemsTest {};

// Each class is created with its constructor's defaults, so the table records the plain append of
// a class before frames, icons or alignments alter it. UITab has no row, as its item goes to
// another dialog and has its own test.
TEST_F(ControlHostItems, EveryClassAppendsItsItemAtItsPlaceholder)
{
    const struct {
        const char* className;
        const char* appended;  // "type variant fourth x y width height"; empty: no item
    } cases[] = {
        {"UIButton", "1 7 0 -100 -100 0 0"},
        {"UIPopUpButton", "1 6 32 -100 -100 0 0"},
        {"UICheck", "2 1 0 -100 -100 0 0"},
        {"UICheckButton", "2 3 0 -100 -100 0 0"},
        {"UIRadio", "3 1 1 -100 -100 0 0"},
        {"UIRadioButton", "3 3 1 -100 -100 0 0"},
        {"UIListBox", "4 1 15 -300 -300 200 50"},
        {"UIPopUp_Standard", "5 100 0 -100 -100 40 20"},
        {"UISpin", "7 0 0 -100 -100 0 1"},
        {"UISlider", "10 0 10 -100 -100 1 0"},
        {"UIEdit", "12 0 0 -100 -100 0 0"},
        {"UILabel", "13 0 0 -100 -100 0 0"},
        {"UIGroup", "14 0 0 -100 -100 1 1"},
        {"UISeparator", "15 0 0 -100 -100 1 1"},
        {"UIPicture", "16 0 0 -100 -100 0 0"},
        {"UIColor", "18 0 1 -100 -100 1 0"},
        {"UIOpenGL", "18 0 0 10 10 1 1"},
        {"UIRoll", "19 0 260 -100 -100 10 10"},
        {"UIPopUp", "19 0 263 -100 -100 40 20"},
        {"UITreeView", "20 11 100 -100 -100 0 1"},
        {"UIListView", "21 1 0 -300 -300 0 1"},
        {"UIRollGroup", ""},
        {"UIControl", ""},
    };
    for (const auto& c : cases) {
        // Emptying the tree first leaves the new control as the only one under the root, so
        // indices that depend on the creation order, such as a radio's group, are the same in each
        // row.
        root.DeleteChildren();
        UIControl& control = AddByName(c.className);
        const std::vector<std::string> log = CreateItems();
        EXPECT_EQ(Appended(log, control), c.appended) << c.className;
        // Classes with an empty expectation append nothing, so only the others are asked which
        // dialog they live in.
        if (*c.appended) {
            EXPECT_EQ(control.DialogId(), page->tabPageId) << c.className;
        }
    }
}

// Compared with the defaults, a button without a frame gets 32 as its fourth argument and a pop-up
// button with one gets 0. An icon raises the variant of checks and radios by one, from 1 to 2 or
// from 3 to 4. A frame adds 64 to the list box's variant, 1 + 64 = 65. A label's unknown alignment
// 7 counts as none.
TEST_F(ControlHostItems, FramesIconsAndAlignmentsChangeTheVariantOrTheFourthArgument)
{
    UIContext::Get().AddIcon("lock", 101, 102, 0);
    const struct {
        const char* className;
        bool frame;
        const char* icon;
        int16_t align;
        const char* appended;
    } cases[] = {
        {"UIButton", false, "", 0, "1 7 32 -100 -100 0 0"},
        {"UIPopUpButton", true, "", 0, "1 6 0 -100 -100 0 0"},
        {"UICheck", false, "lock", 0, "2 2 0 -100 -100 0 0"},
        {"UICheckButton", false, "", 0, "2 3 32 -100 -100 0 0"},
        {"UICheckButton", true, "lock", 0, "2 4 0 -100 -100 0 0"},
        {"UIRadio", false, "lock", 0, "3 2 1 -100 -100 0 0"},
        {"UIRadioButton", false, "lock", 0, "3 4 1 -100 -100 0 0"},
        {"UIListBox", true, "", 0, "4 65 15 -300 -300 200 50"},
        {"UIPicture", true, "", 0, "16 0 1 -100 -100 0 0"},
        {"UILabel", false, "", UIControl::alignCenter, "13 256 0 -100 -100 0 0"},
        {"UILabel", false, "", UIControl::alignRight, "13 512 0 -100 -100 0 0"},
        {"UILabel", false, "", 7, "13 0 0 -100 -100 0 0"},
        {"UIGroup", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        UIControl& control = AddByName(c.className);
        control.isFrame = c.frame;
        control.icon = c.icon;
        control.textAlign = c.align;
        const std::vector<std::string> log = CreateItems();
        EXPECT_EQ(Appended(log, control), c.appended) << c.className << " " << c.frame << " " << c.icon;
    }
    // The loop empties the tree only at the start of a row, so the group of the last row is still
    // the root's last child here.
    EXPECT_EQ(root.children.back()->itemId, 0);  // a group without a frame keeps no item
}

// The order differs between classes and is part of what is checked: a button sets its colour
// before its text, a label after its text and font. Reordering the set-up calls of a class breaks
// its row.
TEST_F(ControlHostItems, TheItemIsSetUpInTheOrderOfItsClass)
{
    UIContext::Get().AddIcon("lock", 101, 102, 0);
    const struct {
        const char* className;
        std::vector<std::string> calls;  // after the append
    } cases[] = {
        {"UIButton", {"SetItemTextColor", "SetItemImage", "SetItemText", "SetItemFont"}},
        {"UIPopUpButton",
         {"SetItemTextColor", "SplitArrowWidth", "SetItemImage", "SetItemText", "SetItemFont", "SplitAlignment"}},
        {"UICheck", {"SetItemImage", "SetItemText"}},
        {"UILabel", {"SetItemText", "SetItemFont", "SetItemTextColor"}},
        {"UIGroup", {"SetItemText", "SetItemFont"}},
        {"UIPicture", {"SetItemImage"}},
        {"UIEdit", {"SetItemFont"}},
        {"UIPopUp_Standard", {"SetItemFont"}},
        {"UIPopUp", {"SetItemFont", "UCPopupKind", "UCPopupButtonType", "UCPopupAlignment"}},
        {"UIRoll",
         {"RollDownText", "RollDownStyle", "SetItemValue", "RollDownIcon", "RollDownIconWidth", "RollDownFont"}},
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        UIControl& control = AddByName(c.className);
        // Each control gets an icon and a colour, so that optional steps show up in the log.
        // Classes that make no use of them simply log no such call, as the check does with the
        // colour.
        control.icon = "lock";
        // Red is used because a black foreground goes to the host as a reset of the text colour
        // and not as SetItemTextColor.
        control.colorForeground = {1.0f, 0.0f, 0.0f};
        const std::vector<std::string> log = CreateItems();
        std::vector<std::string> names = CallNames(log, control);
        // Stops the test before front() and begin() are used on an empty vector, which would be
        // undefined.
        ASSERT_FALSE(names.empty()) << c.className;
        EXPECT_EQ(names.front(), "AppendItem") << c.className;
        names.erase(names.begin());
        EXPECT_EQ(names, c.calls) << c.className;
    }
}

TEST_F(ControlHostItems, ACheckWithoutTextGetsNoTextAndTheStylesReachTheItem)
{
    UICheck& check = Add(std::make_unique<UICheck>());
    check.text.clear();
    UILabel& label = Add(std::make_unique<UILabel>());
    label.textStyle = UIControl::styleSmallBold;
    label.colorForeground = {0.0f, 0.0f, 0.0f};
    const std::vector<std::string> log = CreateItems();
    // An empty text must lead to no call at all, not to a call with an empty string.
    EXPECT_TRUE(CallsOn(log, "SetItemText", check).empty());
    EXPECT_EQ(CallsOn(log, "SetItemText", label), std::vector<std::string>{"label"});
    EXPECT_EQ(CallsOn(log, "SetItemFont", label), std::vector<std::string>{"20"});
    EXPECT_EQ(CallsOn(log, "ResetTextColor", label).size(), 1u);  // black is the host's default
}

TEST_F(ControlHostItems, ALabelTakesThePageBackgroundOnlyWhenThePagePaintsOne)
{
    UILabel& label = Add(std::make_unique<UILabel>());
    page->colorBackground = {0.5f, 0.25f, 1.0f};
    // The page has a colour in both passes; only drawBackground changes, so the colour by itself
    // must not reach the label.
    for (const bool painted : {false, true}) {
        page->drawBackground = painted ? 1 : 0;
        CreateItems();
        // The item is looked up anew after each creation, through the id the label holds at that
        // moment.
        const dg::ItemState* item = dg::FindItem(label.DialogId(), label.itemId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->hasBackground, painted);
        if (painted) {
            // Each channel times 255, truncated: 127, 63, 255, kept in the host's 16 bits.
            EXPECT_EQ(item->background.red, 127 * 257);
            EXPECT_EQ(item->background.green, 63 * 257);
            EXPECT_EQ(item->background.blue, 65535);
        }
    }
}

// No items are created here: the values are those left by the constructors alone. Layouts that
// leave a field out depend on these defaults, so a changed default changes how such a control
// looks.
TEST_F(ControlHostItems, TheConstructorsGiveTheirClassesDefaults)
{
    using Rect = ControlRect;
    const struct {
        const char* className;
        const char* text;
        bool frame;
        Rect rectangle;
        std::array<int16_t, 4> margins;
        bool component;
    } cases[] = {
        {"UIButton", "button", true, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UICheck", "check", false, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UICheckButton", "check", true, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UIRadio", "radio", false, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UIRadioButton", "", false, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UILabel", "label", false, {0, 0, 100, 20}, {0, 2, 0, 0}, false},
        {"UIEdit", "", true, {0, 0, 100, 22}, {0, 2, 0, 0}, false},
        {"UISeparator", "", false, {0, 0, 150, 150}, {0, 0, 0, 0}, false},
        {"UISpin", "", false, {0, 0, 12, 22}, {0, 0, 0, 0}, true},
        {"UIPicture", "", false, {0, 0, 100, 20}, {0, 0, 0, 0}, false},
        {"UIGroup", "", true, {0, 0, 150, 150}, {0, 0, 0, 0}, false},
        {"UIRoll", "roll", false, {0, 0, 100, 16}, {0, 0, 0, 0}, false},
        {"UIRollGroup", "", false, {0, 0, 150, 150}, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<UIControl> control = CreateControlByClassName(c.className, false);
        EXPECT_EQ(control->text, c.text) << c.className;
        EXPECT_EQ(control->isFrame, c.frame) << c.className;
        EXPECT_EQ(control->rectangle, c.rectangle) << c.className;
        EXPECT_EQ(control->margins, c.margins) << c.className;
        EXPECT_EQ(control->isComponentChild, c.component) << c.className;
    }
    // These defaults belong to single classes and have no column in the table, so they are read
    // from objects made directly.
    EXPECT_EQ(UISlider().numberOfSigns, 10);
    EXPECT_EQ(UIRoll().initState, UIRoll::initUndefined);
    EXPECT_FALSE(UIPopUpButton().hasItemIcons);
    EXPECT_EQ(UIOpenGL().window, nullptr);
    const UIEdit edit;
    EXPECT_TRUE(edit.isCustomMode);
    EXPECT_EQ(edit.decimalPrec, 2);
    EXPECT_EQ(edit.uiEdit_type, 0);
}

// The variant is a base kind plus flags. The base comes from the bound member when there is an
// object, otherwise from the edit type. The flags add 32 without a frame, 256 for read-only, and
// 512 or 1024 for update modes 1 and 2. For the last row that gives 8 + 32 + 256 + 512 = 808; for
// the row before it, 16385 + 1024 + 256 + 32 = 17697.
TEST_F(ControlHostItems, AnEditsKindFollowsItsBindingOrItsTypeAndTakesItsFlags)
{
    Numbers values;
    const struct {
        const char* member;  // null: unbound; "" bound without objects
        bool customMode;
        int16_t editType;
        bool multiLine, wrap, readOnly, frame;
        int16_t updateMode;
        int16_t variant;
    } cases[] = {
        {"count", true, 0, false, false, false, true, 0, 8},
        {"total", true, 0, false, false, false, true, 0, 8},
        {"length", false, 0, false, false, false, true, 0, 3},
        {"thickness", false, 0, false, false, false, true, 0, 3},
        {"angle", false, 0, false, false, false, true, 0, 4},
        {"ratio", false, 0, false, false, false, true, 0, 3},
        {"position", false, 0, false, false, false, true, 0, 6},
        {"length", true, 0, false, false, false, true, 0, 0},  // formatted by the edit
        {"name", true, 1, false, false, false, true, 0, 0},
        {"flag", true, 1, false, false, false, true, 0, 0},
        {"id", true, 1, false, false, false, true, 0, 0},
        {"", true, 1, false, false, false, true, 0, 8},  // no object: the edit type decides
        {nullptr, true, 1, false, false, false, true, 0, 8},
        {nullptr, true, 2, false, false, false, true, 0, 3},
        {nullptr, true, 5, false, false, false, true, 0, 0},
        {nullptr, true, 0, true, true, false, true, 0, 16385},
        {nullptr, true, 0, true, false, false, true, 0, 6145},
        {nullptr, true, 1, true, true, false, true, 0, 8},  // only texts run over lines
        {nullptr, true, 0, false, false, false, false, 0, 32},
        {nullptr, true, 0, false, false, true, true, 0, 256},
        {nullptr, true, 0, false, false, false, true, 1, 512},
        {nullptr, true, 0, false, false, false, true, 2, 1024},
        {nullptr, true, 0, true, true, true, false, 2, 17697},
        {"count", true, 0, false, false, true, false, 1, 8 + 32 + 256 + 512},
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        UIEdit& edit = Add(std::make_unique<UIEdit>());
        // Three states are built from one column: null leaves the edit unbound, an empty string
        // binds it to a member but with an empty object list, and any other name binds it to the
        // test object.
        if (c.member)
            Bind(edit, *c.member ? c.member : "count",
                 *c.member ? std::vector<tclass::Class*>{&values} : std::vector<tclass::Class*>{});
        edit.isCustomMode = c.customMode;
        edit.uiEdit_type = c.editType;
        edit.isMultiLine = c.multiLine;
        edit.isWrapON = c.wrap;
        edit.isReadOnly = c.readOnly;
        edit.isFrame = c.frame;
        edit.updateMode = c.updateMode;
        const std::vector<std::string> log = CreateItems();
        // A std::string must not be built from a null pointer, so unbound rows get a readable name
        // for the failure message.
        const std::string member = c.member ? c.member : "(unbound)";
        EXPECT_EQ(Appended(log, edit), "12 " + std::to_string(c.variant) + " 0 -100 -100 0 0")
            << member << " type " << c.editType;
    }
}

// Whether a limit is sent, and in which form, depends on the edit's kind and not on the limit
// alone. Integer edits get -5.7 as -5 and 9.9 as 9, cut towards zero and not rounded down. Real
// and angle edits get the full value, printed with 17 significant digits, hence the trailing 2 and
// 4.
TEST_F(ControlHostItems, LimitsAreTruncatedForIntegersKeptForRealsAndAngles)
{
    Numbers values;
    const struct {
        const char* member;  // null: unbound with edit type 1
        bool customMode;
        std::array<uint8_t, 2> has;
        std::vector<std::string> minimum, maximum;
    } cases[] = {
        {nullptr, true, {1, 1}, {"-5"}, {"9"}},
        {"count", true, {1, 0}, {"-5"}, {}},
        {"total", true, {0, 1}, {}, {"9"}},
        {"length", false, {1, 1}, {"-5.7000000000000002"}, {"9.9000000000000004"}},
        {"angle", false, {1, 1}, {"-5.7000000000000002"}, {"9.9000000000000004"}},
        {"position", false, {1, 1}, {}, {}},  // a length edit takes none
        {"length", true, {1, 1}, {}, {}},     // nor does a text
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        UIEdit& edit = Add(std::make_unique<UIEdit>());
        if (c.member)
            Bind(edit, c.member, {&values});
        else
            edit.uiEdit_type = UIEdit::integerEdit;
        edit.isCustomMode = c.customMode;
        // The two flags switch the minimum and the maximum on separately; a limit whose flag is 0
        // is not sent, although its value is set below.
        edit.hasLimitValue = c.has;
        edit.limitValue = {-5.7, 9.9};
        const std::vector<std::string> log = CreateItems();
        const std::string member = c.member ? c.member : "(unbound)";
        EXPECT_EQ(CallsOn(log, "SetItemMin", edit), c.minimum) << member;
        EXPECT_EQ(CallsOn(log, "SetItemMax", edit), c.maximum) << member;
    }
    // A slider takes its limits as an integer edit does.
    root.DeleteChildren();
    UISlider& slider = Add(std::make_unique<UISlider>());
    slider.numberOfSigns = 4;
    slider.hasLimitValue = {1, 1};
    // Truncation towards zero makes -0.5 a minimum of 0 and 20.99 a maximum of 20.
    slider.limitValue = {-0.5, 20.99};
    const std::vector<std::string> log = CreateItems();
    // The slider's numberOfSigns, here 4, travels as the fourth argument of the append.
    EXPECT_EQ(Appended(log, slider), "10 0 4 -100 -100 1 0");
    EXPECT_EQ(CallsOn(log, "SetItemMin", slider), std::vector<std::string>{"0"});
    EXPECT_EQ(CallsOn(log, "SetItemMax", slider), std::vector<std::string>{"20"});
    // Limits from a layout text that no 32-bit integer holds end at its range; NaN gives 0.
    root.DeleteChildren();
    UISlider& wild = Add(std::make_unique<UISlider>());
    wild.hasLimitValue = {1, 1};
    // In C++ a plain cast of either value to a 32-bit integer is undefined, so the conversion has
    // to handle both before it casts. -1e12 lies below the range and ends at -2147483648.
    wild.limitValue = {-1e12, std::nan("")};
    const std::vector<std::string> wildLog = CreateItems();
    EXPECT_EQ(CallsOn(wildLog, "SetItemMin", wild), std::vector<std::string>{"-2147483648"});
    EXPECT_EQ(CallsOn(wildLog, "SetItemMax", wild), std::vector<std::string>{"0"});
}

// The fourth argument of a radio is its group number, the creation index of its parent plus one.
// The controls are numbered in tree order: first 1, group 2, inner 3, innerButton 4, plain 5, last
// 6. Radios in the group therefore get 2 + 1 = 3, the one under plain gets 5 + 1 = 6, and the one
// directly under the root gets 1.
TEST_F(ControlHostItems, RadiosUnderOneParentShareTheGroupOfItsCreationIndex)
{
    UIRadio& first = Add(std::make_unique<UIRadio>());
    UIGroup& group = Add(std::make_unique<UIGroup>());
    UIRadio& inner = Add(std::make_unique<UIRadio>(), &group);
    UIRadioButton& innerButton = Add(std::make_unique<UIRadioButton>(), &group);
    UIGroup& plain = Add(std::make_unique<UIGroup>());
    // If a group without an item were skipped in the numbering, the group numbers of the radios
    // after it would shift.
    plain.isFrame = false;  // no item, but a place in the creation order
    UIRadio& last = Add(std::make_unique<UIRadio>(), &plain);
    const std::vector<std::string> log = CreateItems();
    EXPECT_EQ(group.creationIndex, 2);
    EXPECT_EQ(plain.creationIndex, 5);
    EXPECT_EQ(Appended(log, first), "3 1 1 -100 -100 0 0");  // under the root
    EXPECT_EQ(Appended(log, inner), "3 1 3 -100 -100 0 0");
    EXPECT_EQ(Appended(log, innerButton), "3 3 3 -100 -100 0 0");
    EXPECT_EQ(Appended(log, last), "3 1 6 -100 -100 0 0");
}

// A pop-up shows either texts or icons, and hasItemIcons records which. It becomes true when an
// entry names an icon or the control has one of its own, and the kind and button type sent to the
// host follow it.
TEST_F(ControlHostItems, UserPopupsShowTheirEntriesWithIconsOrTexts)
{
    // Only these two names are known. Of the entries of tool, the first names a known icon, the
    // second an unknown one and the third none, so one icon call is expected, for entry 1.
    UIContext::Get().AddIcon("move", 201, 202, 0);
    UIContext::Get().AddIcon("own", 301, 302, 0);
    Numbers values;
    const struct {
        const char* member;
        const char* icon;
        bool hasIcons;
        std::vector<std::string> kind, buttonType, icons;
    } cases[] = {
        {"shape", "", false, {"1"}, {"2"}, {}},
        {"shape", "own", true, {"0"}, {"0"}, {}},  // the control's own icon sets no entry's
        {"tool", "", true, {"0"}, {"0"}, {"1 201"}},
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        UIPopUp& popup = Add(std::make_unique<UIPopUp>());
        Bind(popup, c.member, {&values});
        popup.icon = c.icon;
        popup.textStyle = UIControl::styleItalic;
        popup.textAlign = UIControl::alignRight;
        const std::vector<std::string> log = CreateItems();
        EXPECT_EQ(popup.hasItemIcons, c.hasIcons) << c.member << c.icon;
        EXPECT_EQ(CallsOn(log, "UCPopupKind", popup), c.kind) << c.member << c.icon;
        EXPECT_EQ(CallsOn(log, "UCPopupButtonType", popup), c.buttonType) << c.member << c.icon;
        EXPECT_EQ(CallsOn(log, "UCPopupAlignment", popup), std::vector<std::string>{"2"});
        EXPECT_EQ(CallsOn(log, "UCPopupAppend", popup), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(CallsOn(log, "UCPopupIcon", popup), c.icons) << c.member << c.icon;
        // The control's text style is repeated for each entry, with entries counted from 1; italic
        // arrives as 32.
        EXPECT_EQ(CallsOn(log, "UCPopupStyle", popup), (std::vector<std::string>{"1 32", "2 32", "3 32"}));
    }
    // The popup of the last row is still in the tree, so the entries are those of tool, shown by
    // their display texts and not by their internal names.
    EXPECT_EQ(dg::FindItem(page->tabPageId, root.children[0]->itemId)->entries,
              (std::vector<std::string>{"Move", "Turn", "Scale"}));
    // The alignments of the user-control pop-up: left 1, centre 3, right 2, another value 0.
    for (const auto& [align, expected] : {std::pair{0, "1"}, {1, "3"}, {2, "2"}, {5, "0"}}) {
        root.DeleteChildren();
        UIPopUp& popup = Add(std::make_unique<UIPopUp>());
        popup.textAlign = static_cast<int16_t>(align);
        const std::vector<std::string> log = CreateItems();
        EXPECT_EQ(CallsOn(log, "UCPopupAlignment", popup), std::vector<std::string>{expected}) << align;
        EXPECT_TRUE(CallsOn(log, "UCPopupAppend", popup).empty());  // unbound: no entries
    }
}

// Four controls are created in one pass and told apart in the log by their items. Both classes
// take their entries from the enumeration of the bound member, but a standard pop-up inserts an
// entry and then sets its text, while a split button appends entry and text together.
TEST_F(ControlHostItems, StandardPopUpsAndSplitButtonsListTheEnumEntries)
{
    UIContext::Get().AddIcon("move", 201, 202, 0);
    UIContext::Get().AddIcon("own", 301, 302, 0);
    Numbers values;
    UIPopUp_Standard& standard = Add(std::make_unique<UIPopUp_Standard>());
    Bind(standard, "tool", {&values});
    standard.textStyle = UIControl::styleBold;
    UIPopUpButton& split = Add(std::make_unique<UIPopUpButton>());
    Bind(split, "tool", {&values});
    UIPopUpButton& ownIcon = Add(std::make_unique<UIPopUpButton>());
    Bind(ownIcon, "shape", {&values});
    ownIcon.icon = "own";
    ownIcon.textAlign = UIControl::alignCenter;
    UIPopUp_Standard& noObjects = Add(std::make_unique<UIPopUp_Standard>());
    // The member is known here, but the object list is empty, and that alone is enough for the
    // pop-up to stay without entries and icons.
    Bind(noObjects, "tool", {});
    const std::vector<std::string> log = CreateItems();

    EXPECT_EQ(CallsOn(log, "PopUpInsert", standard), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(CallsOn(log, "PopUpText", standard), (std::vector<std::string>{"1 Move", "2 Turn", "3 Scale"}));
    EXPECT_EQ(CallsOn(log, "PopUpIcon", standard), std::vector<std::string>{"1 201"});
    EXPECT_EQ(CallsOn(log, "PopUpStyle", standard), (std::vector<std::string>{"1 16", "2 16", "3 16"}));
    EXPECT_TRUE(standard.hasItemIcons);
    EXPECT_TRUE(CallsOn(log, "PopUpInsert", noObjects).empty());
    EXPECT_FALSE(noObjects.hasItemIcons);

    EXPECT_EQ(CallsOn(log, "SplitArrowWidth", split), std::vector<std::string>{"10"});
    EXPECT_EQ(CallsOn(log, "SplitAlignment", split), std::vector<std::string>{"1"});  // left
    EXPECT_EQ(CallsOn(log, "SplitAppend", split), (std::vector<std::string>{"Move 0", "Turn 0", "Scale 0"}));
    EXPECT_EQ(CallsOn(log, "SplitIcon", split), std::vector<std::string>{"1 201"});
    EXPECT_TRUE(split.hasItemIcons);
    // Its own icon on every entry, whatever theirs; no entry names one, so no item icons.
    EXPECT_EQ(CallsOn(log, "SplitAlignment", ownIcon), std::vector<std::string>{"0"});
    EXPECT_EQ(CallsOn(log, "SplitIcon", ownIcon), (std::vector<std::string>{"1 301", "2 301", "3 301"}));
    EXPECT_EQ(CallsOn(log, "SetItemImage", ownIcon), std::vector<std::string>{"301"});
    // Here the split button differs from UIPopUp, where the control's own icon is enough to set
    // hasItemIcons.
    EXPECT_FALSE(ownIcon.hasItemIcons);
}

// Two creations with different members show the difference: pop-ups work the flag out afresh each
// time, while a split button keeps true from the first creation even when its new entries name no
// icon.
TEST_F(ControlHostItems, HasItemIconsIsRecomputedByPopUpsAndKeptBySplitButtons)
{
    Numbers values;
    UIPopUp_Standard& standard = Add(std::make_unique<UIPopUp_Standard>());
    UIPopUp& popup = Add(std::make_unique<UIPopUp>());
    UIPopUpButton& split = Add(std::make_unique<UIPopUpButton>());
    for (UIBindedControl* control : std::initializer_list<UIBindedControl*>{&standard, &popup, &split})
        Bind(*control, "tool", {&values});
    // The first creation is bound to tool, whose entries name icons, so the flag becomes true in
    // all three.
    CreateItems();
    EXPECT_TRUE(standard.hasItemIcons && popup.hasItemIcons && split.hasItemIcons);
    for (UIBindedControl* control : std::initializer_list<UIBindedControl*>{&standard, &popup, &split})
        Bind(*control, "shape", {&values});
    // The items are removed from the host and the ids set to 0 together, so that no control still
    // refers to an item that is gone when the second creation runs.
    DGRemoveDialogItems(page->tabPageId, 1);
    for (auto& child : root.children) child->itemId = 0;
    CreateItems();
    EXPECT_FALSE(standard.hasItemIcons);
    EXPECT_FALSE(popup.hasItemIcons);
    EXPECT_TRUE(split.hasItemIcons);
}

// The tab needs two creations. The first, while the tab has no item id, only appends the tab
// control to the view's dialog; the second finds the id and adds the tab with its page, into which
// the children then go.
TEST_F(ControlHostItems, ATabAppendsItsControlFirstAndItsTabAndPageOnASecondCreation)
{
    UITab& tab = Add(std::make_unique<UITab>());
    UIButton& inside = Add(std::make_unique<UIButton>(), &tab);
    // The tab control belongs to the view's dialog, so its id must be looked up there and not in
    // the page's tab page.
    const int16_t host = dialog->hostId;
    std::vector<std::string> log = CreateItems();
    ASSERT_NE(tab.itemId, 0);
    const dg::ItemState* item = dg::FindItem(host, tab.itemId);
    ASSERT_NE(item, nullptr);  // in the view's dialog, not in the page's tab page
    EXPECT_EQ(item->type, DG_ITM_TABCONTROL);
    EXPECT_EQ(item->variant, 1);
    EXPECT_TRUE(item->entries.empty());
    // A dialog id of 0 means that the tab has no page of its own yet.
    EXPECT_EQ(tab.ownHostRef.dialogId, 0);
    EXPECT_EQ(inside.DialogId(), page->tabPageId);  // without its tab page the children stay in the page's

    log = CreateItems();  // now with an item id
    // From now on the tab reaches its item through its own reference to the view's dialog, while
    // ownHostRef names the new page that hosts its children.
    EXPECT_EQ(tab.hostRef, &tab.itemHostRef);
    EXPECT_EQ(tab.itemHostRef.dialogId, host);
    const int16_t tabPage = tab.ownHostRef.dialogId;
    ASSERT_NE(tabPage, 0);
    EXPECT_EQ(tab.ownHostRef.itemId, 0);
    const dg::DialogState* pageState = dg::FindDialog(tabPage);
    ASSERT_NE(pageState, nullptr);
    // The new page is tied to the tab control's item and to its first tab; tabs are counted from
    // 1.
    EXPECT_EQ(pageState->holderItem, tab.itemId);
    EXPECT_EQ(pageState->tabIndex, 1);
    EXPECT_EQ(pageState->clientWidth, 400);
    EXPECT_EQ(pageState->clientHeight, 400);
    EXPECT_EQ(pageState->fixPoint, 1);
    EXPECT_EQ(dg::FindItem(host, tab.itemId)->entries, std::vector<std::string>{""});  // no text on the tab
    // The button has moved with the second creation: its item is now found in the tab's page,
    // under the id it holds now.
    EXPECT_EQ(inside.DialogId(), tabPage);
    EXPECT_NE(dg::FindItem(tabPage, inside.itemId), nullptr);
}

// With an undefined initial state the body's visibility decides the roll's value. A collapsed
// state hides the body, and any other value, such as 7, expands it and shows the body even if it
// was hidden.
TEST_F(ControlHostItems, ARollStartsAsItsInitialStateSaysAndShowsExpandedWithoutABody)
{
    const struct {
        int16_t initState;
        bool bodyVisible;
        int32_t value;
        bool bodyAfter;
    } cases[] = {
        {UIRoll::initUndefined, true, 1, true},
        {UIRoll::initUndefined, false, 0, false},
        {UIRoll::initCollapsed, true, 0, false},
        {UIRoll::initExpanded, false, 1, true},
        {7, false, 1, true},
    };
    for (const auto& c : cases) {
        root.DeleteChildren();
        // The group has to be made with its components, as header and body are null without them
        // and the next lines use both.
        auto& group = static_cast<UIRollGroup&>(Add(CreateControlByClassName("UIRollGroup", true)));
        group.header->initState = c.initState;
        group.body->isVisible = c.bodyVisible;
        CreateItems();
        EXPECT_EQ(DGGetItemValLong(page->tabPageId, group.header->itemId), c.value) << c.initState;
        EXPECT_EQ(group.body->isVisible, c.bodyAfter) << c.initState;
    }
    // A roll outside a group has no body to hide, so it shows 1 although its state asks for
    // collapsed.
    root.DeleteChildren();
    UIRoll& lone = Add(std::make_unique<UIRoll>());
    lone.initState = UIRoll::initCollapsed;
    CreateItems();
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, lone.itemId), 1);
}

// The icon pair is chosen from the item's value at the time of the call: the first id while the
// roll is open, the second while it is folded. An empty or unknown name makes no host call, so the
// icon already shown stays.
TEST_F(ControlHostItems, ARollsIconFollowsItsStateAndNeedsAKnownName)
{
    UIContext::Get().AddIcon("fold", 401, 402, 0);
    UIRoll& roll = Add(std::make_unique<UIRoll>());
    CreateItems();
    // Drops the calls made during creation, so that the log below holds only what SetIcon does.
    dg::TakeCallLog();
    for (const char* name : {"", "unknown"}) roll.SetIcon(name);
    EXPECT_TRUE(dg::TakeCallLog().empty());
    roll.SetIcon("fold");  // open
    // Folds the roll in the host directly, which shows that SetIcon reads the state from the item.
    DGSetItemValLong(roll.DialogId(), roll.itemId, 0);
    roll.SetIcon("fold");  // folded
    const std::vector<std::string> log = dg::TakeCallLog();
    EXPECT_EQ(CallsOn(log, "RollDownIcon", roll), (std::vector<std::string>{"401", "402"}));
    EXPECT_EQ(CallsOn(log, "RollDownIconWidth", roll), (std::vector<std::string>{"28", "28"}));
    roll.ApplyText("Section");
    roll.ApplyTextStyle(UIControl::styleBold);
    const dg::ItemState* item = dg::FindItem(roll.DialogId(), roll.itemId);
    EXPECT_EQ(item->text, "Section");
    EXPECT_EQ(item->fontFlags, 16);
}

// A view window that exists on the display's side of the stand-in, without a device.
struct HostedWindow {
    // Returns a new window of 1 by 1 that the caller must own, or null if it could not be created,
    // in which case the unique_ptr destroys the half-made object.
    tgl::Window* Make()
    {
        // Removes the variable for the whole process, so windows created later in the same run do
        // not see it either.
        unsetenv("DISPLAY");
        auto window = std::make_unique<tgl::Window>();
        if (!window->Create(nullptr, 1, 1)) return nullptr;
        made = window.get();
        return window.release();
    }
    tgl::Window* made = nullptr;
};

// The item's size is given in dialog units, while the window inside it needs pixels. Each side is
// multiplied by the host's resolution factor and truncated, both on a resolution notice and on a
// resize.
TEST_F(ControlHostItems, TheViewItemTellsThePageAndSizesItsWindowByTheResolution)
{
    UIOpenGL& view = Add(std::make_unique<UIOpenGL>());
    CreateItems();
    EXPECT_EQ(page->created, std::vector<UIControl*>{&view});
    view.rectangleCurrent = {20, 30, 220, 130};  // 200 x 100
    view.OnResize();                             // no window: nothing
    // These notices can arrive while the view has no window, and they must then pass without
    // effect.
    view.OnNotify(UIOpenGL::notifyPaint, nullptr);
    view.OnNotify(UIOpenGL::notifyItemsRemoved, nullptr);

    HostedWindow hosted;
    // The view takes ownership of the window; a failed creation leaves it null, which the next
    // line catches.
    view.window.reset(hosted.Make());
    ASSERT_NE(view.window, nullptr);
    dg::SetScaleFactor(dialog->hostId, 1.5);
    EXPECT_EQ(DGGetItemResolutionFactor(view.DialogId(), view.itemId), 1.5);
    // At a factor of 1.5 the 200 by 100 rectangle needs a window of 300 by 150.
    view.OnNotify(UIOpenGL::notifyResolution, nullptr);
    win::RECT frame{};
    ASSERT_TRUE(win::GetClientRect(view.window->handle, &frame));
    EXPECT_EQ(frame.right - frame.left, 300);
    EXPECT_EQ(frame.bottom - frame.top, 150);
    view.rectangleCurrent = {0, 0, 101, 33};
    view.OnResize();
    ASSERT_TRUE(win::GetClientRect(view.window->handle, &frame));
    EXPECT_EQ(frame.right - frame.left, 151);  // 151.5 truncated
    // The height is cut in the same way as the width: 33 times 1.5 is 49.5, which gives 49.
    EXPECT_EQ(frame.bottom - frame.top, 49);

    // The handle is copied first because the notice destroys the window object; afterwards only
    // the copy can show that the host window is gone too.
    const win::HWND handle = view.window->handle;
    view.OnNotify(UIOpenGL::notifyItemsRemoved, nullptr);
    EXPECT_EQ(view.window, nullptr);
    EXPECT_FALSE(win::IsWindow(handle));
}

// Calling CreateItemObject again must keep the existing object, since a replacement would leave
// pointers such as first dangling.
TEST_F(ControlHostItems, TwoItemObjectCallsMakeOneButton)
{
    UIButton& button = Add(std::make_unique<UIButton>());
    CreateItems();
    // The items must exist before this point, as the button object is made for the item id and the
    // panel it lives in.
    DG::Panel panel(page->tabPageId);
    button.CreateItemObject(panel);
    DG::Item* first = button.itemObject.get();
    button.CreateItemObject(panel);
    EXPECT_EQ(button.itemObject.get(), first);
    ASSERT_NE(dynamic_cast<DG::Button*>(first), nullptr);
    EXPECT_EQ(first->GetId(), button.itemId);
    EXPECT_EQ(first->GetPanelId(), page->tabPageId);
    // The single entry in the log confirms that the second call did not build another object and
    // throw it away.
    EXPECT_EQ(CallsOn(dg::TakeCallLog(), "ItemObject", button), std::vector<std::string>{"Button"});
}

}  // namespace
