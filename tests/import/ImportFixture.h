// Shared set-up of the import tests: the class registry numbered once, the stand-in host
// installed and reset around each test, and the paths of the model fixtures.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/StandInHostFixture.h"

namespace tsltest {

class ImportTest : public tsltest::StandInHostTest {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    // A fixture of tests/data/models as the program's path.
    static std::string Model(const std::string& name)
    {
        return win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/" + name);
    }
};

}  // namespace tsltest
