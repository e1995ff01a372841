// The pictures the host program writes beside a drawn part, checked against what its
// summary line says of them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/gs/UniString.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/io/Location.h"

namespace tsltest {

// The line ends in "; preview W×H picture, floor W×H picture", and each of
// "<name>.preview.png" and "<name>.floor.png" in the folder decodes with the size named.
inline void ExpectDrawnPictures(const std::filesystem::path& drawn, const std::string& name, const std::string& line)
{
    static const std::regex ending("; preview ([0-9]+)×([0-9]+) picture, floor ([0-9]+)×([0-9]+) picture$");
    std::smatch sizes;
    ASSERT_TRUE(std::regex_search(line, sizes, ending)) << line;
    const char* const kinds[] = {"preview", "floor"};
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path file = drawn / (name + "." + kinds[i] + ".png");
        const GX::Image image(IO::Location(GS::UniString::FromUtf8(file.string())));
        GSPixMapHandle pixMap = image.ToGSPixMapHandle();
        ASSERT_NE(pixMap, nullptr) << file << " does not decode";
        EXPECT_EQ(std::to_string(GXGetGSPixMapWidth(pixMap)), sizes[1 + 2 * i].str()) << file;
        EXPECT_EQ(std::to_string(GXGetGSPixMapHeight(pixMap)), sizes[2 + 2 * i].str()) << file;
        GXDeleteGSPixMap(pixMap);
    }
}

}  // namespace tsltest
