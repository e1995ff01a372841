// The mouse wheel over a page's number edit: the value steps from where it stood at the
// start of the tracking, and a rebuild between two wheel messages leaves the new items
// alone instead of stepping through what the tracking remembered.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/BoundNumbers.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIBindedControl;
using archiCad::ui::UIDialog;
using archiCad::ui::UIEdit;
using archiCad::ui::UIPage;
using tsltest::RecordingPage;

// A page with a compound control bound to a whole number, whose edit the test adds to
// its tab page; one wheel step is one unit.
class EditPage : public RecordingPage {
public:
    EditPage() : RecordingPage("edit")
    {
        owner = static_cast<UIBindedControl*>(root.InsertChild(std::make_unique<UIBindedControl>(), -1));
        edit = static_cast<UIEdit*>(owner->InsertComponent(std::make_unique<UIEdit>(), -1));
        tsltest::Bind(*owner, "count", {&numbers});
    }
    int16_t AddEdit(int32_t value)
    {
        edit->hostRef = &hostRef;
        edit->itemId = DGAppendDialogItem(tabPageId, DG_ITM_EDITTEXT, 0, 0, 5, 5, 60, 20);
        DGSetItemValLong(tabPageId, edit->itemId, value);
        return edit->itemId;
    }
    tsltest::Numbers numbers;
    UIBindedControl* owner = nullptr;
    UIEdit* edit = nullptr;
};

class WheelTracking : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        auto owned = std::make_unique<EditPage>();
        page = owned.get();
        dialog = UIDialog::OpenPage(std::move(owned), 200, 100, "{W}", false, nullptr, 0, 0, 0);
        ASSERT_NE(page->tabPageId, 0);
    }
    int16_t Wheel(int16_t item, int16_t phase, int16_t steps)
    {
        DGWheelMsgData data{phase, steps};
        return dg::SendMessage(page->tabPageId, DG_MSG_WHEELTRACK, item, reinterpret_cast<DGMessageData>(&data));
    }
    static bool Stepped(const std::vector<std::string>& log)
    {
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& line) { return line.rfind("SetItemValue", 0) == 0; });
    }
    EditPage* page = nullptr;
    UIDialog* dialog = nullptr;
};

TEST_F(WheelTracking, TurnsStepTheEditFromItsStartValue)
{
    const int16_t edit = page->AddEdit(10);
    EXPECT_EQ(Wheel(edit, 0, 0), 1);
    EXPECT_EQ(Wheel(edit, 1, 3), 1);
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, edit), 13);
    EXPECT_EQ(Wheel(edit, 1, -1), 1);
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, edit), 12);
    EXPECT_EQ(Wheel(edit, 2, 0), 1);
    dg::TakeCallLog();
    EXPECT_EQ(Wheel(edit, 1, 5), 1);  // the tracking has ended
    EXPECT_FALSE(Stepped(dg::TakeCallLog()));
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, edit), 12);
}

TEST_F(WheelTracking, AnItemThatIsNoNumberEditIsNotStepped)
{
    const int16_t other = DGAppendDialogItem(page->tabPageId, DG_ITM_EDITTEXT, 0, 0, 5, 30, 60, 20);
    DGSetItemValDouble(page->tabPageId, other, 3);
    Wheel(other, 0, 0);
    Wheel(other, 1, 2);
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, other), 3);
}

TEST_F(WheelTracking, ARebuildBetweenTwoMessagesEndsTheTracking)
{
    struct Case {
        const char* what;
        void (*rebuild)(UIDialog&, EditPage&);
    } cases[] = {
        {"the page's items made again", [](UIDialog&, EditPage& p) { p.RebuildItems(); }},
        {"the dialog rebuilt", [](UIDialog& d, EditPage&) { d.Rebuild(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t edit = page->AddEdit(10);
        Wheel(edit, 0, 0);
        c.rebuild(*dialog, *page);
        ASSERT_NE(page->tabPageId, 0);
        const int16_t again = page->AddEdit(50);  // a new edit, maybe under the same id
        dg::TakeCallLog();
        EXPECT_EQ(Wheel(again, 1, 3), 1);
        EXPECT_FALSE(Stepped(dg::TakeCallLog()));
        EXPECT_EQ(DGGetItemValLong(page->tabPageId, again), 50);
        Wheel(again, 2, 0);
        DGRemoveDialogItems(page->tabPageId, 1);
    }
}

}  // namespace
