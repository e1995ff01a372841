// The folder where a UI test keeps the dialog pictures it writes for a person to look at:
// one per test under the test program's temporary folder, made when asked for.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tsltest {

inline std::string PictureFolder()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("tsl-dialogs-" + std::to_string(getpid())) / test->test_suite_name() /
                                         test->name();
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace tsltest
