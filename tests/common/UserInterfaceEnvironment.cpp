// Test-program set-up for the programs whose code asks and reports through the user
// interface: the UI framework's context installed for the whole run, as the add-on installs
// it at start, so that the stand-in host records and answers the alerts, with its record of
// posted events on.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/UserInterface.h"

namespace {

class UserInterfaceEnvironment : public ::testing::Environment {
public:
    // Posted events are recorded for the tests to read, as no dialog is open to take them.
    void SetUp() override
    {
        tutil::InstallUserInterface(&archiCad::ui::UIContext::Get());
        archiCad::ui::UIContext::Get().RecordEvents(true);
    }
    void TearDown() override
    {
        archiCad::ui::UIContext::Get().RecordEvents(false);
        tutil::InstallUserInterface(nullptr);
    }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new UserInterfaceEnvironment);

}  // namespace
