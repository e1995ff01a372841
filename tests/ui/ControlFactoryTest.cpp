// Making controls by class name and through their class records: the listed names, the
// plain control for every other name, the check button made from a check, roll groups with
// and without their parts, and the records of pages and views that make nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;

// Makes controls in two ways, by class name and through the factory in a class record, and checks
// that both give the same class, linked to the right parent record. Classes are told apart by the
// address of their record and by dynamic_cast. The controls are built without a page or host
// items, so only the constructors and the factory are exercised. The suite registers the UI
// classes once before its first test.
class ControlFactory : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterUIClasses(); }
};

// For each name the made control, its record and an object from the record's own factory must
// agree. A class added to the name list needs a row here with its direct parent.
TEST_F(ControlFactory, EveryListedNameMakesItsClassWhoseRecordIsUnderItsParent)
{
    const struct {
        const char* name;
        const char* parent;
    } classes[] = {
        {"UIButton", "UIBindedControl"},
        {"UIPicture", "UIBindedControl"},
        {"UILabel", "UIBindedControl"},
        {"UIOpenGL", "UIBindedControl"},
        {"UICheck", "UIBindedControl"},
        {"UICheckButton", "UICheck"},
        {"UIRadio", "UIBindedControl"},
        {"UIRadioButton", "UIRadio"},
        {"UISpin", "UIControl"},
        {"UIPopUp", "UIBindedControl"},
        {"UIPopUp_Standard", "UIBindedControl"},
        {"UIListView", "UIBindedControl"},
        {"UITreeView", "UIBindedControl"},
        {"UIListBox", "UIBindedControl"},
        {"UIEdit", "UIBindedControl"},
        {"UISlider", "UIBindedControl"},
        {"UIMaterial", "UIBindedControl"},
        {"UIPen", "UIBindedControl"},
        {"UIFill", "UIBindedControl"},
        {"UIRoll", "UIBindedControl"},
        {"UIRollGroup", "UIBindedControl"},
        {"UIColor", "UIBindedControl"},
        {"UIGroup", "UIBindedControl"},
        {"UISeparator", "UIBindedControl"},
        {"UITab", "UIBindedControl"},
        {"UIPopUpButton", "UIBindedControl"},
    };
    for (const auto& entry : classes) {
        SCOPED_TRACE(entry.name);
        // The flag false asks for the control without its component parts, which matters for a
        // roll group.
        std::unique_ptr<UIControl> made = CreateControlByClassName(entry.name, false);
        ASSERT_NE(made, nullptr);
        const tclass::ClassInfo* record = made->GetClassInfo();
        EXPECT_EQ(record->name, entry.name);
        EXPECT_EQ(made->ClassName(), entry.name);
        ASSERT_NE(record->parent, nullptr);
        EXPECT_EQ(record->parent->name, entry.parent);
        // UISpin is the one row whose parent is UIControl itself, so the cast to the bound control
        // must fail for it and succeed for the rest.
        EXPECT_EQ(dynamic_cast<UIBindedControl*>(made.get()) != nullptr, std::string(entry.name) != "UISpin");
        // The record's own creator makes the same class.
        std::unique_ptr<tclass::Class> fromRecord(record->factory());
        ASSERT_NE(fromRecord, nullptr);
        // Compares record addresses, not names: both ways of making the object must lead to the
        // one static record.
        EXPECT_EQ(fromRecord->GetClassInfo(), record);
    }
    // Closes the chain that the rows begin: UIBindedControl hangs under UIControl, which is the
    // root and has no parent.
    const tclass::ClassInfo& bound = UIBindedControl::StaticClassInfo();
    EXPECT_EQ(bound.parent, &UIControl::StaticClassInfo());
    EXPECT_EQ(UIControl::StaticClassInfo().parent, nullptr);
}

TEST_F(ControlFactory, AnyOtherNameMakesAPlainControl)
{
    // The near misses show that the match is exact: another case, a trailing space or a leading
    // space each fail it. UIBindedControl has a record but is not a listed name, so it falls back
    // too.
    for (const char* name : {"UIControl", "UIBindedControl", "", "uibutton", "UIButton ", " UIButton", "UIPage",
                             "UIView", "UIDialog", "Options"}) {
        SCOPED_TRACE(name);
        // Components are asked for here, to show that the fallback control gets no children even
        // then.
        std::unique_ptr<UIControl> made = CreateControlByClassName(name, true);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), &UIControl::StaticClassInfo());
        EXPECT_EQ(dynamic_cast<UIBindedControl*>(made.get()), nullptr);
        EXPECT_TRUE(made->children.empty());
    }
    // The record of the bound control still makes one.
    std::unique_ptr<tclass::Class> bound(UIBindedControl::StaticClassInfo().factory());
    EXPECT_EQ(bound->GetClassInfo(), &UIBindedControl::StaticClassInfo());
}

// The frame must be set whichever way the button is made, since the record's factory does not go
// through the class name.
TEST_F(ControlFactory, ACheckButtonIsACheckWithAFrameAndTheCheckButtonsRecord)
{
    std::unique_ptr<UIControl> button = CreateControlByClassName("UICheckButton", false);
    EXPECT_EQ(button->GetClassInfo(), &UICheckButton::StaticClassInfo());
    EXPECT_TRUE(button->isFrame);
    EXPECT_NE(dynamic_cast<UICheck*>(button.get()), nullptr);
    std::unique_ptr<tclass::Class> fromRecord(UICheckButton::StaticClassInfo().factory());
    EXPECT_TRUE(static_cast<UIControl&>(*fromRecord).isFrame);
    std::unique_ptr<UIControl> check = CreateControlByClassName("UICheck", false);
    EXPECT_EQ(check->GetClassInfo(), &UICheck::StaticClassInfo());
    EXPECT_FALSE(check->isFrame);
}

TEST_F(ControlFactory, ARollGroupWithComponentsBuildsItsHeaderAndBody)
{
    std::unique_ptr<UIControl> made = CreateControlByClassName("UIRollGroup", true);
    auto& group = static_cast<UIRollGroup&>(*made);
    ASSERT_EQ(group.children.size(), 2u);
    UIControl& header = *group.children[0];
    UIControl& body = *group.children[1];
    // The header and body members refer to the group's own first and second child, so replacing or
    // reordering the children would break them.
    EXPECT_EQ(group.header, &header);
    EXPECT_EQ(group.body, &body);
    EXPECT_EQ(header.ClassName(), "UIRoll");
    // Only the header counts as a component child; the body is an ordinary group without a frame.
    EXPECT_TRUE(header.isComponentChild);
    EXPECT_EQ(header.parent, &group);
    EXPECT_EQ(body.ClassName(), "UIGroup");
    EXPECT_FALSE(body.isComponentChild);
    EXPECT_FALSE(body.isFrame);
    EXPECT_EQ(group.margins, (ControlRect{2, 2, 2, 2}));
    EXPECT_EQ(group.autoSize, (std::array<int16_t, 2>{1, 1}));
    EXPECT_EQ(group.rectangle, (ControlRect{0, 0, 150, 150}));
    using C = UIControl;
    // The first three sides of the header are tied to the parent and the fourth is left free. The
    // body's second side is anchored to its neighbour instead.
    EXPECT_EQ(header.anchors,
              (std::array<int16_t, 4>{C::anchorParent, C::anchorParent, C::anchorParent, C::anchorNone}));
    EXPECT_EQ(header.margins, (ControlRect{0, 0, 0, 2}));
    EXPECT_EQ(body.anchors, (std::array<int16_t, 4>{C::anchorNear, C::anchorNext, C::anchorNear, C::anchorNone}));

    // Both the flag false and the record's factory give a group without parts. It keeps the 150 by
    // 150 rectangle of the constructor, but its margins stay zero, as the margins of 2 come with
    // the parts.
    std::unique_ptr<UIControl> bare[] = {
        CreateControlByClassName("UIRollGroup", false),
        std::unique_ptr<UIControl>(static_cast<UIControl*>(UIRollGroup::StaticClassInfo().factory()))};
    for (const auto& without : bare) {
        EXPECT_TRUE(without->children.empty());
        EXPECT_EQ(static_cast<UIRollGroup&>(*without).header, nullptr);
        EXPECT_EQ(without->rectangle, (ControlRect{0, 0, 150, 150}));
        EXPECT_EQ(without->margins, (ControlRect{0, 0, 0, 0}));
    }
}

TEST_F(ControlFactory, PagesAndViewsAreNotMadeByClassName)
{
    // These records do have a factory, but it returns null. Code that makes objects from records
    // must therefore check the result as well as the function pointer.
    for (const tclass::ClassInfo* record : {&UIPage::StaticClassInfo(), &UIView::StaticClassInfo()}) {
        ASSERT_NE(record->factory, nullptr) << record->name;
        EXPECT_EQ(record->factory(), nullptr) << record->name;
    }
    EXPECT_EQ(UIPage::StaticClassInfo().parent, nullptr);
    EXPECT_EQ(UIView::StaticClassInfo().parent, nullptr);
}

}  // namespace
