// A value changed in the preferences dialog, opened from the add-on's menu of the loaded
// build, reaches the preferences file when the add-on stops.
#include <gtest/gtest.h>

#include <string>

#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "tests/shell/AddOnFixture.h"

namespace {

// Once the dialog is open: the user types into the edit that shows the default triangle
// warning limit (found among the dialog's tab pages by its value).
void TypeTheLimit(const dg::UserAction& done)
{
    if (done.kind != dg::UserActionKind::wait) return;
    for (int16_t dialog : dg::OpenDialogs())
        for (int16_t page : dg::TabPagesOf(dialog))
            for (const dg::ItemState& item : dg::FindDialog(page)->items)
                if (item.type == DG_ITM_EDITTEXT && item.visible && item.value == 100000.0) {
                    dg::UserAction type;
                    type.kind = dg::UserActionKind::typeText;
                    type.dialogId = page;
                    type.item = item.id;
                    type.text = "5000";
                    dg::QueueUserAction(type);
                    return;
                }
}

using host::HostRegistrations;
using tsltest::AddOnTest;
using tsltest::LoadedAddOn;

TEST_F(AddOnTest, APreferenceChangedInTheDialogIsInTheFileAfterStop)
{
    {
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        addOn.Start();
        dg::UserAction start;
        start.kind = dg::UserActionKind::wait;
        start.value = 1;
        dg::QueueUserAction(start);
        dg::SetActionObserver(&TypeTheLimit);
        const GSErrCode chosen = HostRegistrations::Get().Choose(32506, 1);
        dg::SetActionObserver(nullptr);
        ASSERT_EQ(chosen, NoError);
        ASSERT_EQ(addOn.funcs.freeData(), NoError);
    }
    const std::string written = ReadFile(PreferencesFile());
    EXPECT_NE(written.find("\ttriangleWarningAt=5000\r\n"), std::string::npos) << written;
}

}  // namespace
