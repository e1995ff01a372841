// The debug folder (beside the add-on unless set): with the API dump marker the loader looks for layers
// there while the instance is created, and the environment is put back afterwards;
// without it the environment is not touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/common/TempFolder.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanInstance.h"

namespace {

bool Unset(const char* name) { return std::getenv(name) == nullptr; }

bool Is(const char* name, const char* value)
{
    const char* current = std::getenv(name);
    return current && std::string(current) == value;
}

// A debug folder of the test's own: the one beside the test program is seen by every
// other Vulkan test running at the same time.
int CreateWithDebugFolder(bool withMarker)
{
    const tsltest::TempFolder folder;
    if (withMarker) folder.WriteBytes("VkLayer_api_dump.dll", "marker");
    setenv("VK_INSTANCE_LAYERS", "", 1);
    unsetenv("VK_LAYER_PATH");
    tgl::VulkanInstance instance;
    instance.debugFolder = folder.Path();
    const bool created = instance.Create(true, "environment", 0);
    // The folder holds no layer manifest, so while the loader searches only there the
    // validation layer is not found.
    const bool debug = instance.debug;
    instance.Release();
    if (!created) return 10;
    if (debug == withMarker) return 11;
    if (!Unset("VK_LAYER_PATH")) return 12;
    if (!Is("VK_INSTANCE_LAYERS", "")) return 13;
    return 0;
}

TEST(LoaderEnvironmentDeathTest, RestoredAfterTheInstanceWithTheApiDumpMarker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(CreateWithDebugFolder(true)), ::testing::ExitedWithCode(0), "");
}

TEST(LoaderEnvironmentDeathTest, UntouchedWithoutTheMarker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(CreateWithDebugFolder(false)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
