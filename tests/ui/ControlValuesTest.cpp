// The values of the bound controls other than edits and groups: what the check boxes,
// sliders, pop-ups, attribute pop-ups and colour fields show of their bound objects (with
// "(mixed)" when these disagree) and what they store back into every one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/win/WinWindow.h"
#include "tests/ui/BoundControlsFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::Bind;
using tsltest::Numbers;

// Drives the path between bound objects and dialog items in both directions. Made or Add with Bind
// ties a control to a member of the Numbers objects, WriteValue carries that member into the
// dialog item, and ReadValue carries the item back and returns whether something was stored. The
// user's part is played by DGSet calls on the item, or by queued actions where a picker opens.
// Results are read through ItemOf, from the objects themselves, or from the call log, which
// TakeCallLog returns and empties, so the place of each TakeCallLog decides which calls a later
// check sees.
class ControlValues : public tsltest::BoundControlsTest {};

// How an item shows a value: its number, or its text where `text` is given.
struct Shown {
    // Compared only when `text` is null. The split button case therefore checks "Ball" and not its
    // 2.0.
    double value = 0.0;
    const char* text = nullptr;
};

// Runs one table through WriteValue alone. Where the objects disagree, the expected value is that
// of object 0: pens 5 and 6 show 5, and shapes 2 and 1 show entry 3, which is 2 + 1.
TEST_F(ControlValues, AControlShowsTheFirstObjectsValueAndMixedWhenTheObjectsDisagree)
{
    Numbers a, b;
    // The cases also fix what counts as disagreement. 0.0 and -0.0 are mixed although == holds
    // them equal, while the two pop-up classes without a mixed state show the first object's entry
    // and stay unmixed when the objects differ.
    const struct {
        const char* what;
        const char* className;
        const char* member;
        // Gets the object's index so that one function can give both objects the same value or
        // different ones.
        std::function<void(Numbers&, int)> set;  // the value of object 0 or 1
        int objects;
        Shown shown;
        bool mixed;
    } cases[] = {
        {"a check, one object", "UICheck", "flag", [](Numbers& n, int) { n.flag = 1; }, 1, {1.0}, false},
        {"a check, two that agree", "UICheck", "flag", [](Numbers& n, int) { n.flag = 1; }, 2, {1.0}, false},
        {"a check, two that disagree",
         "UICheck",
         "flag",
         [](Numbers& n, int i) { n.flag = i == 0 ? 0 : 1; },
         2,
         {0.0},
         true},
        {"a check of a signed byte", "UICheck", "level", [](Numbers& n, int) { n.level = -1; }, 1, {1.0}, false},
        {"a slider, 0.0 and -0.0",
         "UISlider",
         "thickness",
         [](Numbers& n, int i) { n.thickness = i == 0 ? 0.0f : -0.0f; },
         2,
         {0.0},
         true},
        {"a slider, equal floats",
         "UISlider",
         "thickness",
         [](Numbers& n, int) { n.thickness = 1.5f; },
         2,
         {1.5},
         false},
        {"a slider of an integer", "UISlider", "count", [](Numbers& n, int) { n.count = -7; }, 1, {-7.0}, false},
        {"a slider of a text",
         "UISlider",
         "name",
         [](Numbers& n, int i) { n.name = i == 0 ? "oak" : "elm"; },
         2,
         {0.0, "oak"},
         true},
        {"a pen pop-up",
         "UIPen",
         "count",
         [](Numbers& n, int i) { n.count = static_cast<int16_t>(i == 0 ? 5 : 6); },
         2,
         {5.0},
         true},
        {"a material pop-up of an int32",
         "UIMaterial",
         "total",
         [](Numbers& n, int) { n.total = 12; },
         2,
         {12.0},
         false},
        {"a pop-up shows value + 1",
         "UIPopUp",
         "shape",
         [](Numbers& n, int i) { n.shape = static_cast<int16_t>(i == 0 ? 2 : 1); },
         2,
         {3.0},
         true},
        {"a standard pop-up has no mixed state",
         "UIPopUp_Standard",
         "shape",
         [](Numbers& n, int i) { n.shape = static_cast<int16_t>(i == 0 ? 2 : 1); },
         2,
         {3.0},
         false},
        {"a split pop-up button neither",
         "UIPopUpButton",
         "shape",
         [](Numbers& n, int i) { n.shape = static_cast<int16_t>(i == 0 ? 1 : 0); },
         2,
         {2.0, "Ball"},
         false},
    };
    for (const auto& c : cases) {
        std::vector<tclass::Class*> objects;
        for (int i = 0; i < c.objects; ++i) {
            Numbers& n = i == 0 ? a : b;
            // The two objects serve all cases, so each starts from a default Numbers and carries
            // nothing over from the case before.
            n = Numbers();
            c.set(n, i);
            objects.push_back(&n);
        }
        UIBindedControl& control = Made(c.className, c.member, objects);
        control.WriteValue(*page);
        const dg::ItemState& item = ItemOf(control);
        // A text slider or split button is judged by its text, all others by their number.
        if (c.shown.text)
            EXPECT_EQ(item.text, c.shown.text) << c.what;
        else
            EXPECT_EQ(item.value, c.shown.value) << c.what;
        EXPECT_EQ(item.various, c.mixed) << c.what;
        // The flag and the text must go together: an item that is not mixed has to have an empty
        // various text, not merely a cleared flag.
        EXPECT_EQ(item.variousText, c.mixed ? "(mixed)" : "") << c.what;
    }
}

// Gives both objects the same starting value, lets the user's step alter the item, and then checks
// ReadValue's result and both objects. WriteValue is not called, so what is stored comes from the
// user's step alone.
TEST_F(ControlValues, ReadingStoresTheItemsValueIntoEveryObjectThatDiffers)
{
    Numbers a, b;
    // NaN compares unequal to every number and to itself, so this case shows that a stored NaN is
    // seen as different from 2.0 and replaced.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // Pop-up entries count from 1 and the stored values here from 0: entry 1 stores 0 and entry 3
    // stores 2, while entry 0 means no choice and must leave the member alone. In the pen case
    // 70000 has to end at 32767; a plain cast to int16_t would wrap it to 70000 - 65536 = 4464.
    const struct {
        const char* what;
        const char* className;
        const char* member;
        std::function<void(Numbers&)> before;
        std::function<void(const UIControl&)> user;  // what the user left in the item
        std::function<bool(const Numbers&)> stored;
        // The expected result of ReadValue. It is false both when the objects hold the value
        // already and when the item has nothing to store.
        bool changed;
    } cases[] = {
        {"a check", "UICheck", "flag", [](Numbers& n) { n.flag = 0; },
         [](const UIControl& c) { DGSetCheckBoxState(c.DialogId(), c.itemId, true); },
         [](const Numbers& n) { return n.flag == 1; }, true},
        {"a check whose objects hold the state already", "UICheck", "flag", [](Numbers& n) { n.flag = 1; },
         [](const UIControl& c) { DGSetCheckBoxState(c.DialogId(), c.itemId, true); },
         [](const Numbers& n) { return n.flag == 1; }, false},
        {"a float slider over NaN", "UISlider", "thickness", [nan](Numbers& n) { n.thickness = nan; },
         [](const UIControl& c) { DGSetItemValDouble(c.DialogId(), c.itemId, 2.0); },
         [](const Numbers& n) { return n.thickness == 2.0f; }, true},
        {"a double slider narrows nothing", "UISlider", "length", [](Numbers& n) { n.length = 0.0; },
         [](const UIControl& c) { DGSetItemValDouble(c.DialogId(), c.itemId, 0.1); },
         [](const Numbers& n) { return n.length == 0.1; }, true},
        {"a text slider", "UISlider", "name", [](Numbers& n) { n.name = "oak"; },
         [](const UIControl& c) { DGSetItemText(c.DialogId(), c.itemId, GS::UniString::FromUtf8("elm")); },
         [](const Numbers& n) { return n.name == "elm"; }, true},
        {"a fill pop-up", "UIFill", "count", [](Numbers& n) { n.count = 3; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 9); },
         [](const Numbers& n) { return n.count == 9; }, true},
        {"an int16 pen index beyond its range is clamped", "UIPen", "count", [](Numbers& n) { n.count = 3; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 70000); },
         [](const Numbers& n) { return n.count == 32767; }, true},
        {"a pop-up stores the entry's value", "UIPopUp", "shape", [](Numbers& n) { n.shape = 2; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 1); },
         [](const Numbers& n) { return n.shape == 0; }, true},
        {"a pop-up without a chosen entry stores nothing", "UIPopUp", "shape", [](Numbers& n) { n.shape = 2; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 0); },
         [](const Numbers& n) { return n.shape == 2; }, false},
        {"a standard pop-up without a chosen entry stores nothing", "UIPopUp_Standard", "shape",
         [](Numbers& n) { n.shape = 1; }, [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 0); },
         [](const Numbers& n) { return n.shape == 1; }, false},
        {"a split pop-up button of value 0 stores nothing", "UIPopUpButton", "shape", [](Numbers& n) { n.shape = 1; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 0); },
         [](const Numbers& n) { return n.shape == 1; }, false},
        {"a split pop-up button", "UIPopUpButton", "shape", [](Numbers& n) { n.shape = 1; },
         [](const UIControl& c) { DGSetItemValLong(c.DialogId(), c.itemId, 3); },
         [](const Numbers& n) { return n.shape == 2; }, true},
    };
    for (const auto& c : cases) {
        for (Numbers* n : {&a, &b}) {
            *n = Numbers();
            c.before(*n);
        }
        UIBindedControl& control = Made(c.className, c.member, {&a, &b});
        c.user(control);
        EXPECT_EQ(control.ReadValue(*page), c.changed) << c.what;
        EXPECT_TRUE(c.stored(a)) << c.what;
        // The second object is checked as well, since a read that stopped after the first would
        // pass the check above.
        EXPECT_TRUE(c.stored(b)) << c.what;
    }
}

// Gives each class an object and an item whose values differ, 4 against 9, so that a transfer in
// either direction would show.
TEST_F(ControlValues, ClassesWithoutAValueNeitherShowNorReadOne)
{
    Numbers numbers;
    numbers.count = 4;
    for (const char* className : {"UIButton", "UILabel", "UIRadio", "UIRadioButton", "UIListBox", "UIRoll"}) {
        UIBindedControl& control = Made(className, "count", {});
        control.boundObjects->push_back(&numbers);
        DGSetItemValLong(control.DialogId(), control.itemId, 9);
        // Empties the log after the item has been set by hand, so that the next check sees only
        // the calls of WriteValue.
        dg::TakeCallLog();
        control.WriteValue(*page);
        EXPECT_TRUE(dg::TakeCallLog().empty()) << control.ClassName();
        EXPECT_FALSE(control.ReadValue(*page)) << control.ClassName();
        EXPECT_EQ(numbers.count, 4) << control.ClassName();
    }
    // A bound control without objects, or bound to no plain variable, does nothing either.
    UICheck& check = Made<UICheck>("flag", {});
    check.WriteValue(*page);
    EXPECT_FALSE(check.ReadValue(*page));
    // The check now gets an object too, so this second round does nothing because of its binding
    // and not for want of objects.
    check.boundDress = &tsltest::NumbersDescriptor();
    check.boundObjects->push_back(&numbers);
    check.WriteValue(*page);
    EXPECT_FALSE(check.ReadValue(*page));
    // Covers both WriteValue calls on the check. The log is not emptied after Made here, so this
    // also relies on Made leaving nothing in it.
    EXPECT_TRUE(dg::TakeCallLog().empty());
}

TEST_F(ControlValues, ACheckWithAnIconShowsTheVariantOfItsState)
{
    UIContext::Get().AddIcon("tick", 31, 32, 0);
    Numbers numbers;
    numbers.flag = 1;
    // The control is added by hand in place of the fixture's children, which lets its icon be set
    // before CreateItems runs.
    root.DeleteChildren();
    auto& check = Add(std::make_unique<UICheck>());
    check.icon = "tick";
    Bind(check, "flag", {&numbers});
    CreateItems();
    check.WriteValue(*page);
    EXPECT_EQ(ItemOf(check).iconId, 31);
    DGSetCheckBoxState(check.DialogId(), check.itemId, false);  // the user's click
    EXPECT_TRUE(check.ReadValue(*page));
    EXPECT_EQ(numbers.flag, 0);
    // No WriteValue follows the click, so ReadValue itself has to change the icon from 31, the
    // checked variant, to 32.
    EXPECT_EQ(ItemOf(check).iconId, 32);
}

TEST_F(ControlValues, APopUpWithIconsShowsTheEntryOnItsButtonAndASplitButtonOnItself)
{
    UIContext::Get().AddIcon("move", 21, 22, 0);
    UIContext::Get().AddIcon("own", 41, 0, 0);
    Numbers numbers;
    UIPopUp& popup = Made<UIPopUp>("tool", {&numbers});
    // The button checks below make sense only for a pop-up with entry icons, so the test stops
    // here without them.
    ASSERT_TRUE(popup.hasItemIcons);
    popup.textStyle = UIControl::styleBold;
    popup.WriteValue(*page);
    EXPECT_EQ(ItemOf(popup).buttonText, "Move");
    EXPECT_EQ(ItemOf(popup).buttonLook.iconId, 21);
    EXPECT_EQ(ItemOf(popup).buttonLook.fontFlags, 16);
    // The user chose "Scale", whose entry names no icon: the button keeps the icon it has.
    DGSetItemValLong(popup.DialogId(), popup.itemId, 3);
    EXPECT_TRUE(popup.ReadValue(*page));
    // Entry 3 is stored as 3 - 1 = 2.
    EXPECT_EQ(numbers.tool, 2);
    EXPECT_EQ(ItemOf(popup).buttonText, "Scale");
    EXPECT_EQ(ItemOf(popup).buttonLook.iconId, 21);
    // A value the pop-up shows already is not set again, and the item is not redrawn for it.
    dg::TakeCallLog();
    popup.WriteValue(*page);
    const std::vector<std::string> log = dg::TakeCallLog();
    EXPECT_TRUE(CallsOn(log, "SetItemValue", popup).empty());
    EXPECT_TRUE(CallsOn(log, "InvalidateItem", popup).empty());
    numbers.tool = 0;
    popup.WriteValue(*page);
    // The value went from 2 to 0, so the shown entry really changes and exactly one redraw is
    // expected. The log was emptied before this second WriteValue.
    EXPECT_EQ(CallsOn(dg::TakeCallLog(), "InvalidateItem", popup).size(), 1u);

    // A split button shows the entry's text on itself, and with an icon of its own that icon.
    UIPopUpButton& split = Made<UIPopUpButton>("tool", {&numbers});
    numbers.tool = 1;
    split.WriteValue(*page);
    EXPECT_EQ(ItemOf(split).text, "Turn");
    EXPECT_EQ(ItemOf(split).value, 2.0);
    split.icon = "own";
    DGSetItemValLong(split.DialogId(), split.itemId, 1);
    EXPECT_TRUE(split.ReadValue(*page));
    // ReadValue updates the button's own text after the choice; no WriteValue is needed in
    // between.
    EXPECT_EQ(ItemOf(split).text, "Move");
    EXPECT_EQ(ItemOf(split).iconId, 41);
}

// What the user saw while the colour picker was up: whether its window with the title was
// there and whether pop-ups were kept open.
struct PickerSeen {
    // Static, so its address can be given to SetActionObserver without an object; what it finds is
    // left in the static members for the test to read.
    static void Observe(const dg::UserAction&)
    {
        window = win::FindWindowA("#32770", "Tessaline - Choose Color") != nullptr;
        keptOpen = UIContext::Get().keepPopupsOpen;
    }
    static inline bool window = false, keptOpen = false;
};

// Checks the swatch first, then runs the picker twice, cancelled and confirmed, and last tries
// members of other types and sizes.
TEST_F(ControlValues, TheColourFieldShowsItsSwatchAndPicksAColourForEveryObject)
{
    Numbers a, b;
    a.colour = b.colour = {0.5f, 0.25f, 1.0f};
    b.colour[2] = 0.75f;
    UIColor& colour = Made<UIColor>("colour", {&a, &b});
    colour.WriteValue(*page);
    const dg::ItemState& item = ItemOf(colour);
    // Components are scaled by 65535 and the fraction is dropped: 0.5 gives 32767.5 and so 32767,
    // and 0.25 gives 16383.75 and so 16383, where rounding would give 16384.
    EXPECT_EQ(item.background.red, 32767);
    EXPECT_EQ(item.background.green, 16383);
    EXPECT_EQ(item.background.blue, 65535);
    EXPECT_TRUE(item.various);  // red and green agree, blue does not
    b.colour[2] = 1.0f;
    colour.WriteValue(*page);
    EXPECT_FALSE(ItemOf(colour).various);

    dg::SetActionObserver(&PickerSeen::Observe);
    // The cancelled round comes first, while the objects still hold their old colour, so the
    // confirmed round has something to change and must return true.
    for (const bool confirm : {false, true}) {
        // Without this reset the second round could pass on what the first one saw.
        PickerSeen::window = PickerSeen::keptOpen = false;
        // The user's steps are queued ahead because ReadValue returns only after the picker has
        // closed. The wait comes first so that the observer gets a step while the window is still
        // up.
        Queue("wait 10");
        Queue(confirm ? "color 0 65535 0" : "cancel");
        EXPECT_EQ(colour.ReadValue(*page), confirm);
        EXPECT_TRUE(PickerSeen::window);
        EXPECT_TRUE(PickerSeen::keptOpen);
        EXPECT_FALSE(UIContext::Get().keepPopupsOpen);  // cleared after a cancel too
    }
    // The observer is set outside this control, so it is taken off before the remaining checks.
    dg::SetActionObserver(nullptr);
    for (const Numbers* n : {&a, &b}) EXPECT_EQ(n->colour, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    // The swatch follows the pick at once, through ReadValue alone.
    EXPECT_EQ(ItemOf(colour).background.green, 65535);

    // A double colour is narrowed to show; a member of fewer than three elements shows nothing.
    a.place = {1.0, 0.0, 0.5};
    UIColor& wide = Made<UIColor>("place", {&a});
    wide.WriteValue(*page);
    EXPECT_EQ(ItemOf(wide).background.blue, 32767);
    UIColor& narrow = Made<UIColor>("length", {&a});
    narrow.WriteValue(*page);
    EXPECT_TRUE(dg::TakeCallLog().empty());
}

// The page's two hooks stand in for the object's member: showBound fills the item and reports the
// mixed state, and takeBound receives the item's value and decides what ReadValue returns.
TEST_F(ControlValues, ABindingOnlySliderLeavesItsValueToThePage)
{
    Numbers numbers;
    UISlider& slider = Made<UISlider>("pageCount", {&numbers});
    page->showBound = [](UIControl& control, bool& mixed) {
        DGSetItemValLong(control.DialogId(), control.itemId, 6);
        mixed = true;
    };
    slider.WriteValue(*page);
    EXPECT_EQ(ItemOf(slider).value, 6.0);
    EXPECT_TRUE(ItemOf(slider).various);
    int32_t taken = 0;
    page->takeBound = [&](const void* value, bool& changed) {
        // The hook gets an untyped pointer, so this cast is right only as long as the slider hands
        // over an int32_t for this binding.
        taken = *static_cast<const int32_t*>(value);
        changed = true;
    };
    DGSetItemValLong(slider.DialogId(), slider.itemId, 8);
    slider.showsMixed = false;  // the user moved it
    EXPECT_TRUE(slider.ReadValue(*page));
    // 8 is what the item was set to last, so the hook was given the item's present value and not
    // the 6 shown before.
    EXPECT_EQ(taken, 8);
}

}  // namespace
