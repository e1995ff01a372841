// Tests of the project description reader: the fixture project, and damaged
// descriptions refused whole with the faulty line named.
#include "platform/standin/ProjectDescription.h"

#include <gtest/gtest.h>

namespace {

// Loads project descriptions into a HostProject and checks either the resulting elements,
// selection, materials and library parts or the exact error text. The good case goes through
// LoadProjectDescription and a fixture file. The damaged cases mostly give their text directly to
// ReadProjectDescription, so the input and the line number expected for it stand side by side.
TEST(ProjectDescription, FixtureProjectHoldsThreeSelectedElements)
{
    host::HostProject project;
    std::string error;
    ASSERT_TRUE(
        host::LoadProjectDescription(std::string(TSL_TEST_DATA) + "/projects/three_elements.txt", project, &error))
        << error;
    // Stops the test here if the size is wrong, because elements[1] and elements[2] are read
    // below.
    ASSERT_EQ(project.elements.size(), 3u);
    EXPECT_EQ(project.selection.size(), 3u);
    EXPECT_EQ(project.materials3D.size(), 2u);
    EXPECT_EQ(project.materials3D[0].attrIndex, 12);
    EXPECT_EQ(std::u16string(project.materials3D[1].texture.fileName), u"C:\\Lib\\Textures\\oak.jpg");
    const host::HostElement& chair = project.elements[2];
    EXPECT_EQ(chair.record.header.typeID, API_ObjectID);
    EXPECT_EQ(chair.record.libInd, 1);
    EXPECT_EQ(chair.record.pos.x, 4);
    ASSERT_EQ(chair.bodies.size(), 1u);
    EXPECT_EQ(chair.bodies[0].iMaterial, 2);
    EXPECT_EQ(project.elements[1].typeName, "Wall");
    EXPECT_EQ(project.libraryParts[0].fileName, "Chair.gsm");
}

// Runs each damaged text against a fresh project that already holds one selected GUID. A reader
// that cleared or filled the project before finding the fault would change the selection or the
// elements.
TEST(ProjectDescription, DamagedDescriptionsChangeNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"box 0 0 0 1 1 1", "line 1: a box needs an element before it"},
        {"element tower 00000000000000000000000000000001", "line 1: unknown element kind"},
        {"element wall 0000000000000000000000000000001", "line 1: bad GUID"},
        {"element wall 0000000000000000000000000000000g", "line 1: bad GUID"},
        {"element wall 00000000000000000000000000000001\nelement slab 00000000000000000000000000000001",
         "line 2: GUID used twice"},
        {"element wall 00000000000000000000000000000001\nbox 0 0 0 1 1", "line 2: a box needs six numbers"},
        {"element wall 00000000000000000000000000000001\nbox 0 0 0 1 1 nan", "line 2: a box needs six numbers"},
        {"element wall 00000000000000000000000000000001\nbox 0 0 0 1 1 1 material 1", "line 2: bad box material"},
        {"element object 00000000000000000000000000000001 part 1", "line 1: bad element field \"part\""},
        {"material \"Open", "line 1: unterminated text or control character"},
        {"material \"A\" transparency 101", "line 1: bad material field \"transparency\""},
        {"material \"A\" texture \"t.png\" 0 1", "line 1: bad material field \"texture\""},
        {"select 00000000000000000000000000000009", "line 1: no element of that GUID"},
        {"# fine\n\nteleport", "line 3: unknown statement"},
        {"part \"A\"\x01", "line 1: unterminated text or control character"},
    };
    for (const auto& [text, message] : cases) {
        host::HostProject project;
        project.selection = {API_Guid{}};
        std::string error;
        EXPECT_FALSE(host::ReadProjectDescription(text, project, &error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_TRUE(project.elements.empty());
        EXPECT_EQ(project.selection.size(), 1u);  // untouched
    }
    host::HostProject project;
    std::string error;
    // One line of 2000 characters without a line break, refused for its length before its content
    // matters.
    EXPECT_FALSE(host::ReadProjectDescription(std::string(2000, 'x'), project, &error));
    EXPECT_EQ(error, "line 1: line too long");
    EXPECT_FALSE(host::LoadProjectDescription("/nonexistent/project.txt", project, &error));
    // The path exists but is a directory, so this differs from the missing file above; both must
    // return false.
    EXPECT_FALSE(host::LoadProjectDescription("/", project, &error));
}

}  // namespace
