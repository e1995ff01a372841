// The control classes as the start-up registration leaves them: one descriptor shared by
// the classes without properties of their own, their creators, and the control "UIEdit"
// beside the page "UIEdit".
#include <gtest/gtest.h>

#include <memory>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "Src/ClassRegistration.h"
#include "tclass/ClassInfo.h"

namespace {

using namespace archiCad::ui;
using tclass::ClassInfo;

class ControlRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        ASSERT_TRUE(ClassInfo::NumberAll(0, 0));
    }
};

TEST_F(ControlRecords, ClassesWithoutPropertiesOfTheirOwnShareTheControlDescriptor)
{
    const tclass::ClassDress* shared = UIControl::StaticClassInfo().dress;
    for (const ClassInfo* record : {&UIButton::StaticClassInfo(), &UISpin::StaticClassInfo(),
                                    &UIRadioButton::StaticClassInfo(), &UIRollGroup::StaticClassInfo()})
        EXPECT_EQ(record->dress, shared) << record->name;
    const ClassInfo* own[] = {&UIEdit::StaticClassInfo(), &UIRoll::StaticClassInfo(), &UIMaterial::StaticClassInfo(),
                              &UISlider::StaticClassInfo()};
    for (const ClassInfo* record : own) {
        EXPECT_NE(record->dress, shared) << record->name;
        EXPECT_EQ(record->dress->GetClassInfo(), record) << record->name;
    }
    EXPECT_EQ(shared->GetClassInfo(), &UIControl::StaticClassInfo());
}

TEST_F(ControlRecords, TheControlUIEditAndThePageUIEditMakeDifferentThings)
{
    ClassInfo* control = ClassInfo::FindByName(&UIControl::StaticClassInfo(), "UIEdit");
    ClassInfo* page = ClassInfo::FindByName(&UIPage::StaticClassInfo(), "UIEdit");
    ASSERT_EQ(control, &UIEdit::StaticClassInfo());
    ASSERT_NE(page, nullptr);
    std::unique_ptr<tclass::Class> edit(control->factory());
    ASSERT_NE(dynamic_cast<UIEdit*>(edit.get()), nullptr);
    EXPECT_TRUE(ClassInfo::IsKindOf(UIBindedControl::StaticClassInfo(), *edit->GetClassInfo()));
    EXPECT_FALSE(ClassInfo::IsKindOf(UIPage::StaticClassInfo(), *edit->GetClassInfo()));
    // The page record makes nothing by name: the editor makes its page itself.
    EXPECT_EQ(page->factory(), nullptr);
}

}  // namespace
