// The edit's values: how it shows texts, GUIDs, integers and real numbers of its bound
// objects (angles in degrees, ratios in percent, the host's decimal character, the limits),
// and what it stores back from what the user typed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/UIEdit.h"
#include "foundation/Guid.h"
#include "platform/dg/DGDecimalChar.h"
#include "platform/dg/DGDialogs.h"
#include "tests/ui/BoundControlsFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::Numbers;

// These two bytes are the degree sign in UTF-8, the encoding in which the tests compare item
// texts.
constexpr const char* kDegree = "\xC2\xB0";

// Edit binds a fresh control to its objects, WriteValue shows their value in the host's item, Type
// changes the item as a user would, and ReadValue stores the item's content back. ReadValue's
// result tells whether something was stored.
class EditValues : public tsltest::BoundControlsTest {
protected:
    // An edit of the member in custom mode at `precision` decimals (or the host's number edit),
    // bound to the objects.
    UIEdit& Edit(const char* member, std::vector<tclass::Class*> objects, bool customMode = true, int16_t precision = 2)
    {
        // The root holds one edit at a time: the earlier one is deleted here, so a reference from
        // a previous call must not be used afterwards.
        root.DeleteChildren();
        auto edit = std::make_unique<UIEdit>();
        edit->isCustomMode = customMode;
        edit->decimalPrec = precision;
        UIEdit& added = Add(std::move(edit));
        tsltest::Bind(added, member, std::move(objects));
        // The host item exists only from here on, and Type and the host setters need its id, so
        // this comes before the edit is returned.
        CreateItems();
        dg::TakeCallLog();
        return added;
    }
    // What the user leaves in the item before the page reads it.
    static void Type(const UIEdit& edit, const std::string& text)
    {
        // The text goes straight to the host's item and the edit isn't told, so shownText still
        // holds the old text until ReadValue compares the two.
        DGSetItemText(edit.DialogId(), edit.itemId, GS::UniString::FromUtf8(text));
    }
    // The list of changes belongs to the shared descriptor and not to an object, so a test clears
    // it just before the step whose notices it counts.
    static void Notices() { tsltest::NumbersDescriptor().changes.clear(); }
};

TEST_F(EditValues, CustomModeShowsTheValueWithTheLanguagesDecimalCharacterAndTheUnitsSign)
{
    dg::SetLanguageDecimalChar(u',');
    // Trailing zeros are dropped but one decimal stays: 45.00 becomes "45,0" and 0.250 becomes
    // "0,25". With precision 0 there is no decimal character at all. Halves round away from zero,
    // so 2.345 gives "2,35" and -0.5 gives "-1".
    const struct {
        const char* member;
        double value;
        int16_t precision;
        std::string shown;
    } cases[] = {
        {"angle", std::numbers::pi / 4, 2, std::string("45,0") + kDegree},
        {"ratio", 0.125, 2, "12,5%"},
        {"length", 2.345, 2, "2,35"},
        {"length", 2.0, 2, "2,0"},
        {"length", 2.6, 0, "3"},
        {"length", -0.5, 0, "-1"},
        {"thickness", 0.25, 3, "0,25"},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        // The members get the same value, so a case needs only the name of the one its edit is
        // bound to.
        numbers.angle = numbers.ratio = numbers.length = c.value;
        numbers.thickness = static_cast<float>(c.value);
        UIEdit& edit = Edit(c.member, {&numbers}, true, c.precision);
        edit.WriteValue(*page);
        EXPECT_EQ(ItemOf(edit).text, c.shown) << c.member << " " << c.value;
        // ReadValue later compares the item with this remembered text, so it has to match what the
        // item really shows.
        EXPECT_EQ(edit.shownText, c.shown) << c.member << " " << c.value;
        EXPECT_FALSE(ItemOf(edit).various);
    }
}

TEST_F(EditValues, TheDecimalCharacterIsTakenFromTheHostOnce)
{
    dg::SetLanguageDecimalChar(u',');
    Numbers numbers;
    numbers.length = 1.5;
    UIEdit& edit = Edit("length", {&numbers});
    edit.WriteValue(*page);
    EXPECT_EQ(ItemOf(edit).text, "1,5");
    dg::SetLanguageDecimalChar(u'.');  // the host's language changes while the add-on runs
    // The second write formats the number again but keeps the comma it learned at the first; a
    // fresh look at the host would give "1.5".
    edit.WriteValue(*page);
    EXPECT_EQ(ItemOf(edit).text, "1,5");
}

TEST_F(EditValues, CustomModeReadsTheTypedNumberInTheMembersOwnUnit)
{
    // A unit sign after the number is optional, and a comma, a point and an exponent are all
    // understood. The angle lies slightly below pi / 2, 1.5707963267948966, because the factor it
    // is divided by is slightly above 180 / pi.
    const struct {
        const char* member;
        const char* typed;
        double stored;
    } cases[] = {
        {"angle", "90", 1.5707963267948828},
        {"angle", "90\xC2\xB0", 1.5707963267948828},
        {"ratio", "50%", 0.5},
        {"length", "2,5", 2.5},
        {"length", "-1.25e2", -125.0},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        UIEdit& edit = Edit(c.member, {&numbers});
        edit.WriteValue(*page);
        Type(edit, c.typed);
        EXPECT_TRUE(edit.ReadValue(*page)) << c.typed;
        const double stored = std::string(c.member) == "angle"   ? numbers.angle
                              : std::string(c.member) == "ratio" ? numbers.ratio
                                                                 : numbers.length;
        EXPECT_EQ(stored, c.stored) << c.typed;  // exactly: the angle factor as the program has it
        EXPECT_EQ(edit.shownValue, c.stored) << c.typed;
        // A valid text is left as typed: "90" stays "90" and isn't rewritten as "90.0" with a
        // degree sign.
        EXPECT_EQ(edit.shownText, c.typed);
    }
}

TEST_F(EditValues, AnUntouchedTextKeepsTheFullValue)
{
    dg::SetLanguageDecimalChar(u',');
    Numbers numbers;
    numbers.angle = std::numbers::pi / 4;
    UIEdit& edit = Edit("angle", {&numbers});
    edit.WriteValue(*page);
    ASSERT_EQ(ItemOf(edit).text, std::string("45,0") + kDegree);
    numbers.angle = 0.0;  // something else changed the object since
    // The item still shows the remembered text, so the remembered value is stored and the text
    // isn't parsed. Parsing would lose what rounding hid, and 45 divided by the program's factor
    // is not quite pi / 4.
    EXPECT_TRUE(edit.ReadValue(*page));
    EXPECT_EQ(numbers.angle, std::numbers::pi / 4);  // not the 45 degrees of the text
}

TEST_F(EditValues, ATextWithoutDigitsChangesNothingAndTheLastValidTextComesBack)
{
    // A sign or a unit alone is no number either. An empty field is not taken as 0, which would
    // wipe the value.
    for (const char* typed : {"", "abc", "-", "%"}) {
        Numbers numbers;
        numbers.length = 3.25;
        UIEdit& edit = Edit("length", {&numbers});
        edit.WriteValue(*page);
        Type(edit, typed);
        EXPECT_FALSE(edit.ReadValue(*page)) << typed;
        EXPECT_EQ(numbers.length, 3.25) << typed;
        EXPECT_EQ(ItemOf(edit).text, "3.25") << typed;
    }
}

TEST_F(EditValues, RealNumbersKeepToTheLimitsInEveryMode)
{
    // Each stored value differs from the starting 1.0, so ReadValue has to report a change in all
    // five cases, also where the limit and not the typed number is stored.
    const struct {
        const char* what;
        bool customMode;
        const char* typed;  // what the user left in the item
        double stored;
        const char* shown;  // custom mode: the text the item shows after it
    } cases[] = {
        {"custom mode, below", true, "-5", 0.0, "0.0"},   {"custom mode, above", true, "12", 10.0, "10.0"},
        {"custom mode, within", true, "4.5", 4.5, "4.5"}, {"host edit, below", false, "-5", 0.0, nullptr},
        {"host edit, above", false, "12", 10.0, nullptr},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        numbers.length = 1.0;
        UIEdit& edit = Edit("length", {&numbers}, c.customMode);
        // The first entry of each pair belongs to the lower limit and the second to the upper,
        // here 0 to 10.
        edit.hasLimitValue = {1, 1};
        edit.limitValue = {0.0, 10.0};
        edit.WriteValue(*page);
        // In custom mode the item holds a text that the edit parses itself; the host's number edit
        // holds a number, so the typed text is converted before it is set.
        if (c.customMode)
            Type(edit, c.typed);
        else
            DGSetItemValDouble(edit.DialogId(), edit.itemId, std::stod(c.typed));
        EXPECT_TRUE(edit.ReadValue(*page)) << c.what;
        EXPECT_EQ(numbers.length, c.stored) << c.what;
        EXPECT_EQ(edit.shownValue, c.stored) << c.what;
        if (c.shown) {
            EXPECT_EQ(ItemOf(edit).text, c.shown) << c.what;
        }
    }
}

TEST_F(EditValues, AValueBelowTheLowerLimitIsShownLimitedWhileTheObjectsKeepIt)
{
    Numbers numbers;
    numbers.length = -1.0;
    UIEdit& edit = Edit("length", {&numbers});
    // Only the lower limit is switched on, and its value is left at the default of 0.
    edit.hasLimitValue = {1, 0};
    edit.WriteValue(*page);
    EXPECT_EQ(ItemOf(edit).text, "0.0");
    EXPECT_EQ(edit.shownValue, 0.0);
    EXPECT_EQ(numbers.length, -1.0);
    EXPECT_TRUE(edit.ReadValue(*page));  // the untouched text stores what it shows
    EXPECT_EQ(numbers.length, 0.0);
    // With the lower limit applied the upper one is not looked at; NaN passes the limits.
    edit.hasLimitValue = {1, 1};
    edit.limitValue = {5.0, 2.0};
    // The limits are crossed on purpose: 1.0 is below 5 and becomes 5, although 5 is above the
    // upper limit of 2. 7.0 isn't below 5, so the upper limit applies and gives 2.
    EXPECT_EQ(edit.Limited(1.0), 5.0);
    EXPECT_EQ(edit.Limited(7.0), 2.0);
    // Comparisons with NaN are false, so neither limit takes hold.
    EXPECT_TRUE(std::isnan(edit.Limited(std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(EditValues, TheHostsNumberEditHoldsDegreesForAnAngleAndTheFractionForARatio)
{
    Numbers numbers;
    numbers.angle = std::numbers::pi / 2;
    numbers.ratio = 0.4;
    UIEdit& angle = Edit("angle", {&numbers}, false);
    angle.WriteValue(*page);
    EXPECT_NEAR(ItemOf(angle).value, 90.0, 1e-9);  // the program's factor is a little above 180 / pi
    DGSetItemValDouble(angle.DialogId(), angle.itemId, 45.0);
    EXPECT_TRUE(angle.ReadValue(*page));
    // Dividing by the same constant gives exactly the same double, so no tolerance is needed here.
    EXPECT_EQ(numbers.angle, 45.0 / UIEdit::degreesPerRadian);

    UIEdit& ratio = Edit("ratio", {&numbers}, false);
    ratio.WriteValue(*page);
    // The host's edit gets the fraction 0.4 itself; the 40 of a percent text appears only in
    // custom mode.
    EXPECT_EQ(ItemOf(ratio).value, 0.4);
    DGSetItemValDouble(ratio.DialogId(), ratio.itemId, 0.75);
    EXPECT_TRUE(ratio.ReadValue(*page));
    EXPECT_EQ(numbers.ratio, 0.75);
}

TEST_F(EditValues, ARealNumberGoesIntoEveryObjectThatDiffersWithOneNoticeEach)
{
    // NaN is unequal to every number, so an object holding it counts as different from the typed 2
    // and is written and reported.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float before[2];
        std::vector<int> noticed;  // the objects whose change the class heard of
        bool changed;
    } cases[] = {
        {"both differ", {1.0f, 3.0f}, {0, 1}, true},
        {"the second differs", {2.0f, 3.0f}, {1}, true},
        {"both hold NaN", {nan, nan}, {0, 1}, true},
        {"both hold the value", {2.0f, 2.0f}, {}, false},
    };
    for (const auto& c : cases) {
        Numbers a, b;
        a.thickness = c.before[0];
        b.thickness = c.before[1];
        UIEdit& edit = Edit("thickness", {&a, &b});
        // Nothing was shown before, so the typed text can't be mistaken for an untouched one and
        // is parsed.
        Type(edit, "2");
        Notices();
        EXPECT_EQ(edit.ReadValue(*page), c.changed) << c.what;
        EXPECT_EQ(a.thickness, 2.0f) << c.what;
        EXPECT_EQ(b.thickness, 2.0f) << c.what;
        // An expected entry pairs the member's name with the object's address, in the order in
        // which the objects are bound.
        std::vector<std::pair<std::string, const tclass::Class*>> expected;
        for (int i : c.noticed) expected.emplace_back("thickness", i == 0 ? &a : &b);
        EXPECT_EQ(tsltest::NumbersDescriptor().changes, expected) << c.what;
    }
}

TEST_F(EditValues, TextsGuidsAndIntegersGoBothWays)
{
    Numbers a, b;
    a.name = b.name = "oak";
    UIEdit& name = Edit("name", {&a, &b});
    name.WriteValue(*page);
    EXPECT_EQ(ItemOf(name).text, "oak");
    Type(name, "elm");
    Notices();
    EXPECT_TRUE(name.ReadValue(*page));
    EXPECT_EQ(a.name, "elm");
    EXPECT_EQ(b.name, "elm");

    // The parser takes 32 hex digits without hyphens and in either case, while the edit shows the
    // hyphenated form in lower case.
    a.id = tutil::GuidFromString("0123456789abcdef0123456789ABCDEF");
    UIEdit& id = Edit("id", {&a});
    id.WriteValue(*page);
    EXPECT_EQ(ItemOf(id).text, "01234567-89ab-cdef-0123-456789abcdef");
    Type(id, "{ffffffff-0000-0000-0000-000000000001}");  // braces are no GUID text
    EXPECT_FALSE(id.ReadValue(*page));
    EXPECT_EQ(tutil::GuidToString(a.id), "01234567-89ab-cdef-0123-456789abcdef");
    EXPECT_EQ(ItemOf(id).text, "01234567-89ab-cdef-0123-456789abcdef");  // shown again
    Type(id, "FFFFFFFF-0000-0000-0000-000000000001");
    EXPECT_TRUE(id.ReadValue(*page));
    EXPECT_EQ(tutil::GuidToString(a.id), "ffffffff-0000-0000-0000-000000000001");

    // Out of range values are held at the nearest end and not cut to 16 bits, which would turn
    // 70000 into 4464. The int32 member takes 70000 as it is.
    const struct {
        const char* member;
        int32_t typed;
        int32_t stored;
    } integers[] = {
        {"count", -12, -12},
        {"count", 70000, 32767},  // an int16 member takes the nearest value it holds
        {"count", -70000, -32768},
        {"total", 70000, 70000},
    };
    for (const auto& c : integers) {
        // Starting from zeros makes each typed value a real change, so ReadValue has to return
        // true.
        a = Numbers();
        UIEdit& edit = Edit(c.member, {&a});
        DGSetItemValLong(edit.DialogId(), edit.itemId, c.typed);
        EXPECT_TRUE(edit.ReadValue(*page)) << c.typed;
        EXPECT_EQ(std::string(c.member) == "count" ? a.count : a.total, c.stored) << c.typed;
        // Shown again, the item holds the stored number: 32767 after the user typed 70000.
        edit.WriteValue(*page);
        EXPECT_EQ(ItemOf(edit).value, c.stored);
    }
    // Texts, GUIDs and integers send no member-changed notice.
    EXPECT_TRUE(tsltest::NumbersDescriptor().changes.empty());
}

TEST_F(EditValues, ABindingOnlyMemberIsShownAndTakenByThePage)
{
    Numbers numbers;
    UIEdit& edit = Edit("pageAngle", {&numbers});
    // The page supplies the value for this member: the hook hands the edit pi radians, marked as
    // an angle, and the edit does the conversion to 180 degrees and the formatting.
    page->showBound = [](UIControl& control, bool& mixed) {
        dynamic_cast<UIEdit&>(control).SetRealValue(std::numbers::pi, UIEdit::subKindAngle);
        mixed = false;
    };
    edit.WriteValue(*page);
    EXPECT_EQ(ItemOf(edit).text, std::string("180.0") + kDegree);
    double taken = 0.0;
    // The typed degrees reach the hook already converted to radians, as a pointer to a double,
    // which the cast relies on. What the hook puts in `changed` is what ReadValue returns.
    page->takeBound = [&](const void* value, bool& changed) {
        taken = *static_cast<const double*>(value);
        changed = true;
    };
    Type(edit, "90");
    EXPECT_TRUE(edit.ReadValue(*page));
    EXPECT_EQ(taken, 1.5707963267948828);
}

TEST_F(EditValues, DisagreeingObjectsShowMixedAndTheItemIsNotReadUntilTheUserTypes)
{
    Numbers a, b;
    a.length = 1.0;
    b.length = 2.0;
    UIEdit& edit = Edit("length", {&a, &b});
    edit.WriteValue(*page);
    EXPECT_TRUE(ItemOf(edit).various);
    EXPECT_EQ(ItemOf(edit).variousText, "(mixed)");
    // Read while it still shows "(mixed)", it would give the first object's value to both.
    EXPECT_FALSE(edit.ReadValue(*page));
    // Object b keeps its own 2.0; storing the first object's 1.0 would have erased the difference
    // without the user having typed.
    EXPECT_EQ(b.length, 2.0);
    b.length = 1.0;
    // Once the objects agree, the next write takes the mixed state off the item again.
    edit.WriteValue(*page);
    EXPECT_FALSE(ItemOf(edit).various);
}

}  // namespace
