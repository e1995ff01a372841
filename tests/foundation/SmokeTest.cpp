// The main job's quick check (README: `ctest -R '^foundation\.Smoke\.'`): one pass through
// the text, GUID and compressed-block paths that everything else builds on.
#include "foundation/CompressedBlock.h"
#include "foundation/Guid.h"
#include "foundation/WideText.h"

#include <gtest/gtest.h>

TEST(Smoke, FoundationRoundTrips)
{
    const std::string text = "Tessaline \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";
    tutil::WideText wide;
    wide.FromUtf8(text);
    EXPECT_EQ(wide.ToUtf8(), text);

    const tutil::Guid guid = tutil::NewGuid();
    EXPECT_FALSE(guid.IsNull());
    EXPECT_EQ(tutil::GuidFromString(tutil::GuidToString(guid)), guid);

    std::vector<uint8_t> input(5000);
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>((i * 7) % 251);
    std::vector<uint8_t> block, output;
    ASSERT_TRUE(tutil::LzmaCompress(input, block));
    EXPECT_LT(block.size(), input.size());
    EXPECT_TRUE(tutil::LzmaDecompress(block, output));
    EXPECT_EQ(output, input);
}
