// The saved members of the scene classes through the text object format: declared
// members come back, undeclared ones reset, enumerations are stored by name, list and
// array members keep all their elements.
#include <gtest/gtest.h>

#include <algorithm>

#include "t3d/Camera.h"
#include "t3d/CoordConversion.h"
#include "t3d/Material.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tclass/TextFormat.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;

// Fills scene objects with values unlike their defaults, writes each to text lines, reads those
// lines into a fresh object and compares member by member. Because the target is new, a member
// that never reached the text shows its default there. Some cases also inspect the lines
// themselves, to pin how a value is spelled in the file.
class Members : public SceneTest {};

std::vector<std::string> Save(tclass::Class& object)
{
    std::vector<std::string> lines;
    tclass::WriteText(tclass::Class::MakeHandle(&object), lines, "");
    return lines;
}

void Load(tclass::Class& object, const std::vector<std::string>& lines)
{
    std::size_t index = 0;
    tclass::ReadText(tclass::Class::MakeHandle(&object), lines, index, false);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& start)
{
    // Searching backwards from position 0 can only match at the very start, which makes rfind a
    // prefix test.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST_F(Members, MaterialKeepsDeclaredAndResetsUndeclared)
{
    Material source;
    source.type = 1;
    source.mode2D = 4;
    source.diffuse = {0.25f, 0.5f, 0.75f};
    source.fillColor = {0, 0.5f, 1};
    source.pen = 12;
    source.textureAlphaAsTransparency = false;
    // These members are not declared as saved. They get non-zero values so that their absence from
    // the lines and their zeros after loading prove something.
    source.emissive = {1, 1, 1};
    source.reflective = {1, 0, 0};
    source.emissiveAtt = 0.5f;
    const std::vector<std::string> lines = Save(source);
    // The number 1 is written as the name AC, and mode2D 4 below as noFill. The leading tab is
    // part of a member line.
    EXPECT_TRUE(HasLine(lines, "\ttype=AC")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLine(lines, "\tmode2D=noFill"));
    EXPECT_FALSE(HasLine(lines, "\temissive"));
    EXPECT_FALSE(HasLine(lines, "\treflective"));

    Material read;
    Load(read, lines);
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.mode2D, 4);
    EXPECT_EQ(read.diffuse, source.diffuse);
    EXPECT_EQ(read.fillColor, source.fillColor);
    EXPECT_EQ(read.pen, 12);
    EXPECT_FALSE(read.textureAlphaAsTransparency);
    EXPECT_EQ(read.emissive, (tvect::V3<float>{0, 0, 0}));
    EXPECT_EQ(read.reflective, (tvect::V3<float>{0, 0, 0}));
    EXPECT_EQ(read.emissiveAtt, 0.0f);
}

TEST_F(Members, EnumerationsAreStoredByName)
{
    Transform transform;
    transform.rotationOrder = 5;
    transform.position = {1, 2, 3};
    transform.scale = {1, 0.5, 2};
    CoordConversion conversion;
    conversion.orient = 3;
    conversion.scale = 0.01;
    const std::vector<std::string> transformLines = Save(transform);
    const std::vector<std::string> conversionLines = Save(conversion);
    // Both outputs are joined into one string for searching: rotation order 5 must appear as zyx
    // and orientation 3 as -zUp.
    const auto joined = ::testing::PrintToString(transformLines) + ::testing::PrintToString(conversionLines);
    EXPECT_NE(joined.find("zyx"), std::string::npos) << joined;
    EXPECT_NE(joined.find("-zUp"), std::string::npos) << joined;

    Transform readTransform;
    CoordConversion readConversion;
    Load(readTransform, transformLines);
    Load(readConversion, conversionLines);
    EXPECT_EQ(readTransform.rotationOrder, 5);
    EXPECT_EQ(readTransform.position, transform.position);
    EXPECT_EQ(readTransform.scale, transform.scale);
    EXPECT_EQ(readConversion.orient, 3);
    // Compared exactly although 0.01 has no exact binary form, so the text must carry enough
    // digits to give back the same double.
    EXPECT_EQ(readConversion.scale, 0.01);
}

TEST_F(Members, ListsAndPairsKeepEveryElement)
{
    Texture texture;
    // The backslashes and the colon must pass through the text form unchanged, and the order
    // matters because pathSource runs parallel to this list.
    texture.path = {"C:\\maps\\brick.tga", "D:\\source\\brick.png"};
    texture.pathSource = {1, 0};
    TexturePlacement placement;
    placement.scale = {2, 0.25f};
    Camera camera;
    camera.FOV = 1.25f;
    camera.allowRotation = false;
    camera.targetPoint = {4, 5, 6};

    Texture readTexture;
    TexturePlacement readPlacement;
    Camera readCamera;
    Load(readTexture, Save(texture));
    Load(readPlacement, Save(placement));
    // 1.25 is exact in binary, so the plain comparison of FOV below needs no tolerance.
    Load(readCamera, Save(camera));
    EXPECT_EQ(readTexture.path, texture.path);
    EXPECT_EQ(readTexture.pathSource, texture.pathSource);
    EXPECT_EQ(readPlacement.scale, placement.scale);
    EXPECT_EQ(readCamera.FOV, 1.25f);
    EXPECT_FALSE(readCamera.allowRotation);
    EXPECT_EQ(readCamera.targetPoint, camera.targetPoint);
}

}  // namespace
}  // namespace t3d
