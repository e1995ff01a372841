// The failure rule at the entry points of the version 26 build: an exception inside an
// entry point, thrown here by a stand-in host function, is logged with the entry's name
// and answered with the host's general error, and the add-on goes on working.
#include <atomic>
#include <stdexcept>
#include <string>

#include "tests/common/Throwing.h"
#include "tests/shell/AddOnFixture.h"

namespace {

using host::HostRegistrations;
using tsltest::AddOnTest;
using tsltest::LoadedAddOn;
using tsltest::Throwing;

std::string LoggedFailure(const std::string& entry) { return "Tessaline: " + entry + ": " + tsltest::kThrownText; }

TEST_F(AddOnTest, EntryPointsAnswerTheGeneralErrorForAnException)
{
    struct Case {
        const char* entry;
        int index;  // in the host's order: CheckEnvironment, RegisterInterface, Initialize, FreeData
        void (*breakHost)(HostFunctionTable& table);
    };
    const Case cases[] = {
        {"RegisterInterface", 1,
         [](HostFunctionTable& t) { t.registerMenu = &Throwing<decltype(t.registerMenu)>::Call; }},
        {"Initialize", 2,
         [](HostFunctionTable& t) { t.installMenuHandler = &Throwing<decltype(t.installMenuHandler)>::Call; }},
        {"FreeData", 3,
         [](HostFunctionTable& t) {
             t.unregisterModelessWindow = &Throwing<decltype(t.unregisterModelessWindow)>::Call;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        HostRegistrations::Get().Reset();
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        HostFunctionTable table = HostFunctions();
        c.breakHost(table);
        addOn.GiveTable(table);
        API_EnvirParams envir;
        envir.applicationCode = 1;
        GSErrCode (*const later[])() = {addOn.funcs.registerInterface, addOn.funcs.initialize, addOn.funcs.freeData};
        ASSERT_EQ(addOn.funcs.checkEnvironment(&envir), APIAddon_Normal);
        for (int i = 1; i < c.index; ++i) ASSERT_EQ(later[i - 1](), NoError);
        testing::internal::CaptureStderr();
        EXPECT_EQ(later[c.index - 1](), APIERR_GENERAL);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(LoggedFailure(c.entry)), std::string::npos);
    }
}

// The stand-in host's interface calls, of which the menu-flag call fails while
// `failMenuFlags` is set.
std::atomic<bool> failMenuFlags{false};
GSErrCode (*standInInterface)(uint32_t code, void* par1, void* par2) = nullptr;

GSErrCode InterfaceFailingOnMenuFlags(uint32_t code, void* par1, void* par2)
{
    if (failMenuFlags && code == APIIo_SetMenuItemFlagsID) throw std::runtime_error(tsltest::kThrownText);
    return standInInterface(code, par1, par2);
}

TEST_F(AddOnTest, MenuCommandAnswersTheGeneralErrorForAnExceptionAndTheNextOneWorks)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    HostFunctionTable table = HostFunctions();
    standInInterface = table.interfaceCall;
    table.interfaceCall = &InterfaceFailingOnMenuFlags;
    addOn.GiveTable(table);
    addOn.Start();

    failMenuFlags = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(HostRegistrations::Get().Choose(32512, 2), APIERR_GENERAL);  // Detail Level: Simplified
    EXPECT_NE(testing::internal::GetCapturedStderr().find(LoggedFailure("HandleMenuCommand")), std::string::npos);

    failMenuFlags = false;
    EXPECT_EQ(HostRegistrations::Get().Choose(32512, 2), NoError);
    EXPECT_EQ(HostRegistrations::Get().ItemFlags(32512, 2), API_MenuItemChecked);
}

}  // namespace
