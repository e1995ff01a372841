// A test that runs against a fresh stand-in host: its function table installed and
// every record, queued answer and library folder forgotten before and after.
#pragma once

#include <gtest/gtest.h>

#include "platform/standin/StandInHost.h"

namespace tsltest {

class StandInHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
    }
    void TearDown() override
    {
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }
};

}  // namespace tsltest
