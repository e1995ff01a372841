// Stepping a number edit with the mouse: the step of one unit of movement by the member's
// kind and the shown value's size, the modifier keys' factors, and the spin's press, drag
// and release on the 50 ms repeat timer, on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGMouse.h"
#include "platform/win/WinClock.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::Bind;
using tsltest::Numbers;

// Tests number stepping from the size of one step up to a whole press, drag and release. The
// fixture puts an edit and a spin on a tab page under one owner, whose binding decides what kind
// of number is stepped. Press places the mouse and starts the tracking, and each Tick lets one
// repeat period pass, in which the spin looks at the mouse and the button. Results are then read
// from the edit's host item. The palette's callback answers 0 to each message.
int16_t NoMessages(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

class NumberStepping : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        tsltest::RegisterUIClasses();
        // Time now moves by the queued waits, so the number of timer ticks does not depend on the
        // machine's speed.
        win::SetManualClockMode(true);
        // The order matters: the tab control needs the palette's id, the tab page needs the tab
        // control's, and the edit and spin are appended to the page.
        palette = DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &NoMessages, 0, {5});
        reference.itemId = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 300, 200);
        reference.dialogId = DGCreateTabPage(palette, reference.itemId, 300, 200);
        owner.hostRef = &reference;
        // The owner takes the control over through the unique_ptr; the fixture keeps a plain
        // pointer for access and must not delete it.
        edit = static_cast<UIEdit*>(owner.InsertComponent(std::make_unique<UIEdit>(), -1));
        spin = static_cast<UISpin*>(owner.InsertComponent(std::make_unique<UISpin>(), -1));
        for (UIControl* control : {static_cast<UIControl*>(edit), static_cast<UIControl*>(spin)})
            control->hostRef = &reference;
        edit->itemId = DGAppendDialogItem(reference.dialogId, DG_ITM_EDITTEXT, 0, 0, 10, 10, 60, 22);
        spin->itemId = DGAppendDialogItem(reference.dialogId, DG_ITM_SPIN, 0, 0, 70, 10, 12, 22);
        edit->isCustomMode = false;
    }
    // The user presses the spin: on the screen at `screen`, in the holder dialog at `height`.
    void Press(int32_t screen, int32_t height)
    {
        // Two heights are set because they serve different ends: the screen height is the start of
        // a drag, the one in the palette tells which half of the spin was pressed.
        dg::SetMouseVertical(0, screen);
        dg::SetMouseVertical(palette, height);
        dg::SetMouseButton(1);
        spin->BeginTracking(*edit, page);
    }
    void Tick()
    {
        // The wait is exactly one repeat period, so one call stands for one tick of a running
        // timer.
        Queue("wait " + std::to_string(UISpin::repeatPeriod));
        dg::RunUserActions();
    }
    double Shown() const { return DGGetItemValDouble(reference.dialogId, edit->itemId); }

    int16_t palette = 0;
    // Members are destroyed in reverse order, so the owner and its controls go before the numbers
    // and the host reference they point to.
    HostRef reference;
    tsltest::RecordingPage page;
    Numbers numbers;
    UIBindedControl owner;
    UIEdit* edit = nullptr;
    UISpin* spin = nullptr;
};

TEST_F(NumberStepping, TheDefaultStepFollowsTheMembersKindAndTheShownValue)
{
    // For length the step lies two powers of ten below the leading digit, whatever the sign: 12345
    // gives 100, 123.4 gives 1 and 50 gives 0.1. For 0.05 that would be 0.0001, but the plain edit
    // stops at 0.001 and a custom one with two decimals at 0.01. Zero has no leading digit: it
    // gives 0.1 plain, or the last decimal in custom mode, 0.0001 for four.
    const struct {
        const char* member;  // null: unbound
        double shown;
        bool custom;
        int16_t decimals;
        double step;
    } cases[] = {
        {nullptr, 5.0, false, 2, 0.0},    {"count", 5.0, false, 2, 1.0},       {"total", 5.0, true, 2, 1.0},
        {"ratio", 0.3, true, 2, 0.5},     {"angle", 1.0, false, 2, 0.1},       {"length", 123.4, false, 2, 1.0},
        {"length", -123.4, true, 2, 1.0}, {"length", 50.0, false, 2, 0.1},     {"length", 0.05, false, 2, 0.001},
        {"length", 0.05, true, 2, 0.01},  {"length", 0.0, false, 2, 0.1},      {"length", 0.0, true, 2, 0.01},
        {"length", 0.0, true, 4, 0.0001}, {"length", 12345.0, true, 2, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.member ? c.member : "unbound") << " " << c.shown);
        if (c.member) Bind(owner, c.member, {&numbers});
        edit->shownValue = c.shown;
        edit->isCustomMode = c.custom;
        edit->decimalPrec = c.decimals;
        EXPECT_DOUBLE_EQ(edit->DefaultStep(), c.step);
        // The binding is undone after each row, so a row without a member would not inherit the
        // one before.
        owner.boundDress = nullptr;
        owner.boundObjects.reset();
    }
}

TEST_F(NumberStepping, ModifierKeysScaleTheStepAndCustomModeKeepsItsDecimals)
{
    // Option multiplies the step by 100, so 0.1 becomes 10; Command or Shift divides it by 100,
    // giving 0.001, and Option wins when held with Shift. In custom mode the small step is held at
    // 0.01. The whole number count and the unbound edit keep 0.1 whatever is pressed.
    const struct {
        const char* member;
        uint16_t modifiers;
        bool custom;
        double step;
    } cases[] = {
        {"length", 0, false, 0.1},
        {"length", DG_MOD_OPTION, false, 10.0},
        {"length", DG_MOD_COMMAND, false, 0.001},
        {"length", DG_MOD_SHIFT, false, 0.001},
        {"length", DG_MOD_OPTION | DG_MOD_SHIFT, false, 10.0},
        {"length", DG_MOD_COMMAND, true, 0.01},
        {"angle", DG_MOD_OPTION, true, 10.0},
        {"count", DG_MOD_OPTION, false, 0.1},
        {nullptr, DG_MOD_OPTION, false, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.member ? c.member : "unbound") << " " << c.modifiers);
        owner.boundDress = nullptr;
        owner.boundObjects.reset();
        if (c.member) Bind(owner, c.member, {&numbers});
        dg::SetMouseModifiers(c.modifiers);
        edit->isCustomMode = c.custom;
        EXPECT_DOUBLE_EQ(edit->ModifierStep(0.1), c.step);
    }
}

TEST_F(NumberStepping, AClickWithoutMovementStepsOnceUpOrDownByWhereThePressWas)
{
    Bind(owner, "count", {&numbers});
    const struct {
        int32_t height;  // the spin is 22 high: up to 11 is its upper half
        int32_t value;
    } cases[] = {{5, 8}, {11, 8}, {12, 6}, {20, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        DGSetItemValLong(reference.dialogId, edit->itemId, 7);
        Press(500, c.height);
        // The button is up again before the first tick, so that tick sees a release without
        // movement and makes the single step from 7 to 8 or 6.
        dg::SetMouseButton(0);
        Tick();
        EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit->itemId), c.value);
        EXPECT_FALSE(spin->tracking);
        EXPECT_FALSE(spin->repeatTimer.Running());
        // A further period passes to show that no late tick steps the value again.
        Tick();
        EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit->itemId), c.value);
    }
}

TEST_F(NumberStepping, DraggingStepsPerUnitFromTheStartAndBackRestoresIt)
{
    Bind(owner, "length", {&numbers});
    edit->SetRealValue(123.4, 0);
    Press(500, 5);
    EXPECT_DOUBLE_EQ(spin->step, 1.0);
    Tick();
    Tick();
    EXPECT_DOUBLE_EQ(Shown(), 123.4);  // held without movement: nothing yet
    // Smaller heights are further up, so 500 to 497 is three units up: 123.4 + 3 * 1.0 = 126.4.
    dg::SetMouseVertical(0, 497);
    Tick();
    EXPECT_DOUBLE_EQ(Shown(), 126.4);
    EXPECT_DOUBLE_EQ(edit->shownValue, 126.4);
    dg::SetMouseVertical(0, 502);
    Tick();
    // Two units below the start give 123.4 - 2. The sum starts from the pressed value, not from
    // the 126.4 shown last, so steps do not pile up.
    EXPECT_DOUBLE_EQ(Shown(), 121.4);
    // A modifier pressed after moving recomputes at once with the new step.
    dg::SetMouseModifiers(DG_MOD_OPTION);
    Tick();
    // The mouse is still two units down, and Option makes the step 100, hence 200 below the start.
    EXPECT_DOUBLE_EQ(Shown(), 123.4 - 200.0);
    dg::SetMouseModifiers(0);
    // Back at the height of the press the movement is zero, which gives the start value again.
    dg::SetMouseVertical(0, 500);
    Tick();
    EXPECT_DOUBLE_EQ(Shown(), 123.4);
    dg::SetMouseButton(0);
    Tick();
    EXPECT_DOUBLE_EQ(Shown(), 123.4);  // a release after moving adds no step
    EXPECT_FALSE(spin->repeatTimer.Running());
}

TEST_F(NumberStepping, AnUnboundEditIsNotSteppedAndADeletedSpinGetsNoTicks)
{
    DGSetItemValLong(reference.dialogId, edit->itemId, 4);
    Press(500, 5);
    // Without a bound member the step is 0 and the start value is not taken from the item, so the
    // ten units of movement below change nothing.
    EXPECT_EQ(spin->step, 0.0);
    EXPECT_EQ(spin->startValue, 0.0);
    dg::SetMouseVertical(0, 490);
    Tick();
    dg::SetMouseButton(0);
    Tick();
    EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit->itemId), 4);

    Bind(owner, "count", {&numbers});
    Press(500, 5);
    // The spin goes while the button is down and its timer runs. If ticks still reached it, the 20
    // units of movement below would turn 4 into 24.
    UIControl::Remove(*spin, false);
    dg::SetMouseVertical(0, 480);
    Tick();
    dg::SetMouseButton(0);
    Tick();
    EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit->itemId), 4);
}

}  // namespace
