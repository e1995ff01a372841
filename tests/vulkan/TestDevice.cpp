// The shared test device and its validation check.
#include "tests/vulkan/TestDevice.h"

#include <cstdlib>
#include <memory>

#include "tests/common/TempFolder.h"
#include "vulkan/VulkanLoader.h"

namespace tsltest {

namespace {

// The device sits in a function-local static, built on the first call, so it works whatever order
// the static initialisers run in. Callers get the pointer itself and may fill or reset it.
std::unique_ptr<tegl::TVulkan>& Shared()
{
    static std::unique_ptr<tegl::TVulkan> device;
    return device;
}

// Destroys the shared device before the program's statics go.
class SharedDeviceEnvironment : public ::testing::Environment {
public:
    void TearDown() override { Shared().reset(); }
};

// Registers before main runs; googletest takes ownership of the environment, so it is not deleted
// here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SharedDeviceEnvironment);

}  // namespace

const std::string& DocumentsFolder()
{
    // Removed when the program ends; a death test's child process makes its own.
    struct Documents {
        // The folder member is built before this body runs, so its path exists by now. The final 1
        // replaces a value already in the environment.
        Documents() { setenv("TSL_DOCUMENTS_FOLDER", folder.Host().c_str(), 1); }
        TempFolder folder;
    };
    static const Documents documents;
    return documents.folder.Host();
}

tegl::TVulkan* Device()
{
    if (!Shared()) {
        // The variable has to be set before the device is constructed, or its log would go
        // elsewhere.
        DocumentsFolder();
        Shared() = std::make_unique<tegl::TVulkan>();
    }
    // A device that did not become ready stays in place, so later calls return null without a
    // second start.
    return Shared()->deviceResourcesReady ? Shared().get() : nullptr;
}

void RebindDevice()
{
    if (!Shared()) return;
    tgl::BindInstanceFunctions(Shared()->instance.instance);
    tgl::BindDeviceFunctions(Shared()->device.logicalDevice);
}

std::string ValidationMessages(size_t fromWarning, size_t fromError)
{
    std::string text;
    if (!Shared()) return text;
    const tgl::VulkanInstance& instance = Shared()->instance;
    for (size_t i = fromWarning; i < instance.warnings.size(); ++i) text += "warning: " + instance.warnings[i] + "\n";
    for (size_t i = fromError; i < instance.errors.size(); ++i) text += "error: " + instance.errors[i] + "\n";
    return text;
}

void DeviceTest::SetUp()
{
    // If an assertion here fails, the test body is skipped but TearDown still runs, with both
    // counts at 0.
    vulkan = Device();
    ASSERT_NE(vulkan, nullptr) << "no Vulkan device could be started";
    ASSERT_TRUE(vulkan->instance.debug) << "the validation layer is not in use";
    warningsBefore = vulkan->instance.warnings.size();
    errorsBefore = vulkan->instance.errors.size();
}

void DeviceTest::TearDown() { EXPECT_EQ(ValidationMessages(warningsBefore, errorsBefore), ""); }

}  // namespace tsltest
