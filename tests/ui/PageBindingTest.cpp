// Binding a page's controls by their idName: the name forms, the registry's order, binding
// before the objects exist, the refresh, the display value, and indexes from layout text
// that lie outside their member, which leave the control unbound instead of reaching past
// the member.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "tclass/ClassDress.h"
#include "tclass/ClassInfo.h"
#include "tclass/MemberOffset.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;

// Self makes each class an instantiation of its own and so gives it a separate class record. Were
// the record in a common base instead, Sheet would share Plate's.
template <class Self, class Base>
class Registered : public Base {
public:
    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    // Virtual, so an object reached through a base pointer still names its own class.
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
};

// One member for each kind of binding the tests need: single values, a fixed array, a vector, an
// angle, a ratio and a member without storage.
class Plate : public Registered<Plate, tclass::Class> {
public:
    double x = 0.0;
    int16_t autoSize[2] = {0, 0};
    std::vector<int32_t> items;
    double angle = 0.0;
    double ratio = 0.0;
    int32_t count = 0;
    // The dress maps each member's name to its offset in the object, and its key is what a bound
    // control later holds as memberKey. The keys are unique within the dress.
    struct Dress : tclass::ClassDress {
        Dress()
        {
            name = "Plate";
            AddDoubleVar("x", TCLASS_OFFSET(Plate, x))->key = 0;
            AddInt16x2Var("autoSize", TCLASS_OFFSET(Plate, autoSize))->key = 1;
            AddInt32VectorVar("items", TCLASS_OFFSET(Plate, items))->key = 2;
            AddDoubleVar("angle", TCLASS_OFFSET(Plate, angle), UIEdit::subKindAngle)->key = 3;
            AddDoubleVar("ratio", TCLASS_OFFSET(Plate, ratio), UIEdit::subKindRatio)->key = 4;
            AddInt32Var("count", TCLASS_OFFSET(Plate, count))->key = 5;
            // No offset is given: the name can be bound, but no value in a Plate stands behind it.
            AddFloatBinding("pageOnly")->key = 6;
        }
    };
};

// The dress derives from Plate's, whose constructor has already added the members when the name is
// replaced. So "Sheet::x" can be bound although Sheet adds no member.
class Sheet : public Registered<Sheet, Plate> {
public:
    struct Dress : Plate::Dress {
        Dress() { name = "Sheet"; }
    };
};

// Unrelated to Plate but also with an "x" under key 0, so a bare "x" fits two classes and the
// order of adding has to decide.
class Other : public Registered<Other, tclass::Class> {
public:
    float x = 0.0f;
    struct Dress : tclass::ClassDress {
        Dress()
        {
            name = "Other";
            AddFloatVar("x", TCLASS_OFFSET(Other, x))->key = 0;
        }
    };
};

const tclass::ClassDress* DressOf(const tclass::ClassInfo& record) { return record.dress; }

// A bound control that records the refreshes that reach it.
class Refreshed : public UIBindedControl {
public:
    void WriteValue(UIPage&) override { ++writes; }
    int writes = 0;
};

class PageBinding : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tsltest::RegisterUIClasses();
        // The static runs the registration once per process, even if the suite is set up again by
        // a repeated run.
        static const bool registered = [] {
            tclass::ClassInfo::RegisterUnder(Plate::StaticClassInfo(), nullptr, "Plate", "", 0, new Plate::Dress, false,
                                             nullptr);
            // Plate is registered before Sheet, which names Plate's record as its base.
            tclass::ClassInfo::RegisterUnder(Sheet::StaticClassInfo(), &Plate::StaticClassInfo(), "Sheet", "", 0,
                                             new Sheet::Dress, false, nullptr);
            tclass::ClassInfo::RegisterUnder(Other::StaticClassInfo(), nullptr, "Other", "", 0, new Other::Dress, false,
                                             nullptr);
            return true;
        }();
        (void)registered;
    }
    // A control of the page's root named `name`, of the class given.
    template <class Control = Refreshed>
    Control* Add(const std::string& name, UIControl* parent = nullptr)
    {
        // The parent's tree owns the control and the returned pointer only looks at it. Index -1
        // puts it after its siblings, and the tests count on boundControls having the order of the
        // Add calls.
        auto* control =
            static_cast<Control*>((parent ? parent : &page.root)->InsertChild(std::make_unique<Control>(), -1));
        control->idName = name;
        return control;
    }
    UIPage page{"binding", "Binding"};
};

TEST_F(PageBinding, NamesSplitAtDoubleColonsAndTakeTheIndexAfterTheLastBracket)
{
    page.bindables.AddClass(DressOf(Other::StaticClassInfo()));
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    // The references are taken after both classes are added, because adding a class can change the
    // order of the entries.
    const tclass::ObjectHandle& others = page.bindables.entries[0];
    const tclass::ObjectHandle& plates = page.bindables.entries[1];
    const struct {
        const char* idName;
        const tclass::ObjectHandle* entry;  // null: unbound
        const char* member;
        int16_t index;
    } cases[] = {
        {"x", &others, "x", 0},  // unrelated classes: the one added first
        {"Plate::x", &plates, "x", 0},
        {"Plate::x::ignored", &plates, "x", 0},
        {"Plate::::x", &plates, "x", 0},  // empty parts are dropped
        {"::x", nullptr, "", 0},          // one part: the whole text is the member's name
        {"x::", nullptr, "", 0},
        {"::", nullptr, "", 0},
        {"Nothing::x", nullptr, "", 0},
        {"autoSize", &plates, "autoSize", 0},
        {"autoSize[1]", &plates, "autoSize", 1},
        {"autoSize[1", &plates, "autoSize", 1},  // read as atoi reads it
        {"Plate::autoSize[ +1]", &plates, "autoSize", 1},
        {"autoSize[one]", &plates, "autoSize", 0},
        {"autoSize[1][0]", nullptr, "", 0},  // after the last "[": the member is "autoSize[1"
    };
    // Controls go in by the order of the table, so boundControls[i] belongs to cases[i]; unbound
    // ones are listed too and keep the two in step.
    for (const auto& c : cases) Add(c.idName);
    page.RebuildControlIndex();
    ASSERT_EQ(page.boundControls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].idName);
        const UIBindedControl& control = *page.boundControls[i];
        if (!cases[i].entry) {
            // An unbound control shows it twice, by a null dress and by key -1, which no member
            // has.
            EXPECT_EQ(control.boundDress, nullptr);
            EXPECT_EQ(control.memberKey, -1);
            continue;
        }
        ASSERT_NE(control.boundDress, nullptr);
        EXPECT_EQ(control.boundDress->name, cases[i].member);
        // The pointers are compared, not the contents: a control refers to the entry's own object
        // list, which is still empty here.
        EXPECT_EQ(control.boundObjects, cases[i].entry->objects);
        EXPECT_EQ(control.arrayIndex, cases[i].index);
        EXPECT_EQ(control.memberKey, control.boundDress->key);
    }
    // Entries 8 to 12 all bind "autoSize" and share key 1; the search returns the first of them.
    EXPECT_EQ(page.FindIndexedControl(1), page.boundControls[8]);  // "autoSize" comes first with key 1
    EXPECT_EQ(page.FindIndexedControl(9), nullptr);
}

TEST_F(PageBinding, ABaseClassComesBeforeItsSubclassWhateverTheOrderAdded)
{
    page.bindables.AddClass(DressOf(Sheet::StaticClassInfo()));
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    ASSERT_EQ(page.bindables.entries.size(), 2u);
    // Plate was added second and still comes first. Because of that a bare "x" means the base
    // class's member, and Sheet's has to be named.
    EXPECT_EQ(page.bindables.entries[0].descriptor, DressOf(Plate::StaticClassInfo()));
    Add("x");
    Add("Sheet::x");
    page.RebuildControlIndex();
    EXPECT_EQ(page.boundControls[0]->boundObjects, page.bindables.entries[0].objects);
    EXPECT_EQ(page.boundControls[1]->boundObjects, page.bindables.entries[1].objects);
    Sheet sheet;
    // One call puts the sheet into the lists of both classes. The controls see it without being
    // bound again, since they hold pointers to those lists.
    page.bindables.AddInstance(&sheet);  // a sheet is a plate too
    EXPECT_EQ(page.boundControls[0]->boundObjects->size(), 1u);
    EXPECT_EQ(page.boundControls[1]->boundObjects->size(), 1u);
}

TEST_F(PageBinding, AControlBindsBeforeItsObjectExistsAndShowsItFromTheNextRefresh)
{
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    auto* stored = Add("x");
    auto* pageOnly = Add("pageOnly");
    auto* unknown = Add("nowhere");
    Add<UIControl>("plain");  // no bound control: not listed
    page.RebuildControlIndex();
    EXPECT_EQ(page.boundControls, (std::vector<UIBindedControl*>{stored, pageOnly, unknown}));
    // No plate exists yet, so the stored member has nothing to read and its control is passed
    // over.
    page.RefreshBoundValues(false);
    EXPECT_EQ(stored->writes, 0);
    EXPECT_EQ(pageOnly->writes, 1);  // a binding-only member is the page's to show
    Plate plate;
    page.bindables.AddInstance(&plate);
    // The same binding now finds an object; RebuildControlIndex is not called again.
    page.RefreshBoundValues(false);
    EXPECT_EQ(stored->writes, 1);
    EXPECT_EQ(unknown->writes, 0);
    EXPECT_EQ(Binding(stored->GetBinding()).ObjectCount(), 1u);
    // A default Binding counts 0 objects, so it can be asked without being bound.
    EXPECT_EQ(Binding().ObjectCount(), 0u);
}

TEST_F(PageBinding, IndexesOutsideTheirMemberLeaveTheControlUnboundAndAreLogged)
{
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    Plate plate;
    plate.items = {7, 8};
    // The plate is registered before the controls are bound, so the index into the vector can
    // already be held against its size of 2.
    page.bindables.AddInstance(&plate);
    const char* hostile[] = {
        "autoSize[-1]",                    // a negative index, 65535 as the unsigned offset it becomes
        "autoSize[2]",                     // one past the array
        "autoSize[65536]",                 // wraps to 0 as a 16-bit number
        "autoSize[99999999999999999999]",  // more than any integer holds
        "x[1]",                            // a single value has element 0 only
        "items[2]",                        // a vector member past its size
    };
    for (const char* name : hostile) Add(name);
    // These two lie just inside their bounds, element 1 of 2 each, and show that the check does
    // not turn away the last element.
    auto* inside = Add("items[1]");
    auto* last = Add("autoSize[1");
    // The capture covers just the rebuild, where the indexes are judged, so the messages looked
    // for below come from the binding.
    testing::internal::CaptureStderr();
    page.RebuildControlIndex();
    const std::string log = testing::internal::GetCapturedStderr();
    // The rejected names were added first, so they are the first entries of boundControls.
    for (size_t i = 0; i < std::size(hostile); ++i) {
        SCOPED_TRACE(hostile[i]);
        EXPECT_EQ(page.boundControls[i]->boundDress, nullptr);
        // The index is back at 0, so the rejected number does not linger in the control.
        EXPECT_EQ(page.boundControls[i]->arrayIndex, 0);
        // The message must hold the whole idName in quotes, so the layout text at hand can be
        // found from the log.
        EXPECT_NE(log.find(std::string("\"") + hostile[i] + "\""), std::string::npos) << log;
    }
    EXPECT_NE(inside->boundDress, nullptr);
    EXPECT_EQ(inside->arrayIndex, 1);
    EXPECT_NE(last->boundDress, nullptr);
    EXPECT_EQ(last->arrayIndex, 1);
    page.RefreshBoundValues(false);
    EXPECT_EQ(inside->writes, 1);
    for (size_t i = 0; i < std::size(hostile); ++i)
        EXPECT_EQ(static_cast<Refreshed*>(page.boundControls[i])->writes, 0);
    // The vector shrinks behind the binding: the refresh no longer reaches for the element.
    plate.items = {7};
    // The binding was made while the vector had two elements, so the index has to be checked again
    // at the refresh; the count staying at 1 shows no second write.
    page.RefreshBoundValues(false);
    EXPECT_EQ(inside->writes, 1);
}

TEST_F(PageBinding, AListBoundBeforeItsObjectIsCheckedAtEveryRefresh)
{
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    auto* element = Add("items[3]");
    page.RebuildControlIndex();
    // A vector's length belongs to an object and not to the class, so without a plate the index 3
    // is accepted for now.
    ASSERT_NE(element->boundDress, nullptr);  // nothing to check it against yet
    Plate plate;
    page.bindables.AddInstance(&plate);
    page.RefreshBoundValues(false);  // an empty vector: no element 3 to reach
    EXPECT_EQ(element->writes, 0);
    // Element 3 needs at least four elements. The control was kept bound through the refresh that
    // passed it over, so it shows the value without a new rebuild.
    plate.items = {1, 2, 3, 4};
    page.RefreshBoundValues(false);
    EXPECT_EQ(element->writes, 1);
}

TEST_F(PageBinding, UnbindingDescendsOnlyThroughBoundControls)
{
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    auto* direct = Add("x");
    // The two parents differ in kind: a UIGroup is itself a bound control, a plain UIControl is
    // not.
    auto* group = Add<UIGroup>("group");
    auto* inGroup = Add("count", group);
    auto* container = Add<UIControl>("container");
    auto* inContainer = Add("angle", container);
    page.RebuildControlIndex();
    // Binding goes down through both parents, while the unbinding below stops at the plain one.
    for (UIBindedControl* bound : {static_cast<UIBindedControl*>(direct), static_cast<UIBindedControl*>(inGroup),
                                   static_cast<UIBindedControl*>(inContainer)})
        EXPECT_NE(bound->boundDress, nullptr) << bound->idName;
    page.UnbindAll();
    EXPECT_EQ(direct->boundDress, nullptr);
    EXPECT_EQ(direct->memberKey, -1);
    EXPECT_EQ(inGroup->boundDress, nullptr);
    EXPECT_NE(inContainer->boundDress, nullptr);  // below a plain control: out of its reach
    // The four are "x", "group", "count" and "angle"; the plain container is not listed.
    EXPECT_EQ(page.boundControls.size(), 4u);     // the list stays as it was
}

TEST_F(PageBinding, TheDisplayValueIsInDegreesAndPercentWhereTheMemberSaysSo)
{
    page.bindables.AddClass(DressOf(Plate::StaticClassInfo()));
    Plate plate;
    page.bindables.AddInstance(&plate);
    auto* angle = Add<UIEdit>("angle");
    auto* ratio = Add<UIEdit>("ratio");
    // A second control on the same member, so the two differ only in the mode switched off on the
    // next line.
    auto* ratioPlain = Add<UIEdit>("Plate::ratio");
    ratioPlain->isCustomMode = false;
    auto* length = Add<UIEdit>("x");
    auto* unbound = Add<UIEdit>("nowhere");
    page.RebuildControlIndex();
    // shownValue is set by hand as the stored value, in radians or as a fraction; GetDisplayValue
    // converts it by the bound member's sub-kind.
    angle->shownValue = 0.5;
    ratio->shownValue = ratioPlain->shownValue = 0.25;
    length->shownValue = 3.5;
    unbound->shownValue = 9.0;
    EXPECT_DOUBLE_EQ(angle->GetDisplayValue(), 0.5 * 57.29577951308283);
    // The factor in use departs from 180 / pi in about the thirteenth decimal. For 0.5 that is
    // some 2.5e-13, far more than EXPECT_DOUBLE_EQ lets pass, so replacing the factor by the exact
    // quotient would fail the line above.
    EXPECT_NE(angle->GetDisplayValue(), 0.5 * 180.0 / 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(ratio->GetDisplayValue(), 25.0);
    // With isCustomMode off the ratio is shown as stored, 0.25 and not 25.
    EXPECT_DOUBLE_EQ(ratioPlain->GetDisplayValue(), 0.25);
    EXPECT_DOUBLE_EQ(length->GetDisplayValue(), 3.5);
    // Without a binding the result is 0, whatever shownValue holds, here 9.
    EXPECT_DOUBLE_EQ(unbound->GetDisplayValue(), 0.0);
}

}  // namespace
