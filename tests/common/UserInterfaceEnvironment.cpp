// Test-program set-up for the programs whose code asks and reports through the user
// interface: the UI framework's context installed for the whole run, as the add-on installs
// it at start, so that the stand-in host records and answers the alerts.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/UserInterface.h"

namespace {

class UserInterfaceEnvironment : public ::testing::Environment {
public:
    void SetUp() override { tutil::InstallUserInterface(&archiCad::ui::UIContext::Get()); }
    void TearDown() override { tutil::InstallUserInterface(nullptr); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new UserInterfaceEnvironment);

}  // namespace
