// Test support: the add-on's device, started once per test program on whatever driver the
// loader finds (llvmpipe here) with the validation layer on, and its log in a temporary
// Documents folder. Tests that use it expect no validation message at all.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vulkan/MainDevice.h"

namespace tsltest {

// The Documents folder of the test program, made on first use.
const std::string& DocumentsFolder();

// The shared device; null when it could not be started.
tegl::TVulkan* Device();

// Rebinds the dispatch to the shared device after a test made an instance of its own.
void RebindDevice();

// The shared device's validation warnings and errors from the given counts on, one per line.
std::string ValidationMessages(size_t fromWarning, size_t fromError);

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    tegl::TVulkan* vulkan = nullptr;
    size_t warningsBefore = 0, errorsBefore = 0;
};

}  // namespace tsltest
