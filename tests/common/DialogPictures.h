// Test helper: the folder where a test keeps the dialog pictures it writes (under the test's
// temporary folder, one per process, suite and case), and the dark pixels of a region of a
// painted dialog, which is how the tests see texts and marks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGPicture.h"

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

// Pixels darker than mid-grey (by the blue channel) in the region, clipped to the picture.
inline int DarkPixels(const dg::Picture& picture, const DGRect& r)
{
    int dark = 0;
    for (int32_t y = std::max<int32_t>(r.top, 0); y < std::min<int32_t>(r.bottom, picture.height); ++y)
        for (int32_t x = std::max<int32_t>(r.left, 0); x < std::min<int32_t>(r.right, picture.width); ++x)
            if ((picture.At(x, y) & 0xFF) < 0x60) ++dark;
    return dark;
}

}  // namespace tsltest
