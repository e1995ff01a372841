// Test helper: the folder where a picture test keeps what it painted, one per test under
// the test run's temporary folder, so that a person can look at it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tsltest {

inline std::string PictureFolder(const std::string& prefix)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         (prefix + "-" + std::to_string(getpid())) / test->test_suite_name() /
                                         test->name();
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace tsltest
