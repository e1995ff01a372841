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

// The table's preview stands on its legs: the topmost opaque pixels are its wooden top (red
// well above blue). A picture stored with its rows the wrong way round shows the tips of the
// dark legs there instead.
inline void ExpectTablePreviewUpright(const std::filesystem::path& preview)
{
    const GX::Image image(IO::Location(GS::UniString::FromUtf8(preview.string())));
    GSPixMapHandle pixMap = image.ToGSPixMapHandle();  // alpha, red, green, blue; bottom row first
    ASSERT_NE(pixMap, nullptr) << preview;
    const int32_t width = GXGetGSPixMapWidth(pixMap), height = GXGetGSPixMapHeight(pixMap);
    const auto opaqueRow = [&](int32_t row, int32_t& red, int32_t& blue) {
        const uint8_t* line = GXGetGSPixMapBaseAddr(pixMap) + static_cast<size_t>(row) * GXGetGSPixMapRowBytes(pixMap);
        int32_t count = 0;
        red = blue = 0;
        for (int32_t x = 0; x < width; ++x) {
            if (line[4 * x] < 128) continue;
            red += line[4 * x + 1], blue += line[4 * x + 3], ++count;
        }
        if (count != 0) red /= count, blue /= count;
        return count != 0;
    };
    int32_t red = 0, blue = 0;
    int32_t top = height - 1;
    while (top > 0 && !opaqueRow(top, red, blue)) --top;
    EXPECT_GT(red, blue + 30) << "the top of " << preview << " is not the wooden board";
    GXDeleteGSPixMap(pixMap);
}

}  // namespace tsltest
