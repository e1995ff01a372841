// Tests of the mesh text writers: OBJ files and the header dump.
#include "libpart/MeshTextFiles.h"

#include <gtest/gtest.h>

#include <sstream>

#include "libpart/te3d/Mesh.h"
#include "t3d/Locator.h"
#include "t3d/MeshMaps.h"
#include "tclass/ClassInfo.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/TempFolder.h"

namespace {

// Both writers are compared with the exact lines expected for one small mesh, so the order in
// which SetUp adds the vertices and polygons is part of the expected text.
class MeshTextFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    // Two triangles sharing the edge 0-2 of the unit square.
    void SetUp() override
    {
        t3d::MeshData& data = mesh.data;
        data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        for (const tvect::V3<double>& p : {tvect::V3<double>{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
            ASSERT_TRUE(data.AddVertex(p));
        const uint32_t first[] = {0, 1, 2}, second[] = {0, 2, 3};
        // Both polygons start at vertex 0. A fatal assertion in SetUp also keeps the test body
        // from running, so no writer is ever given half a mesh.
        ASSERT_NE(data.AddPolygon(first), t3d::kInvalidIndex);
        ASSERT_NE(data.AddPolygon(second), t3d::kInvalidIndex);
    }

    // One trailing carriage return is dropped from each line, so the expectations hold with either
    // line ending. A final newline adds no entry, but a blank line within the text stays as an
    // empty string.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    te3d::Mesh mesh;
    t3d::Locator locator;
    tsltest::TempFolder temp;
};

TEST_F(MeshTextFiles, ObjFileListsPositionsAndOneBasedPolygons)
{
    ASSERT_TRUE(te3d::WriteObjFile(mesh, locator, temp.Path("m.obj")));
    EXPECT_EQ(Lines(temp.ReadBytes("m.obj")),
              (std::vector<std::string>{"v 0 0 0", "v 1 0 0", "v 1 1 0", "v 0 1 0", "f 1 2 3", "f 1 3 4"}));
    // The writer reports a missing folder as a failure and does not create it.
    EXPECT_FALSE(te3d::WriteObjFile(mesh, locator, temp.Path("no\\folder\\m.obj")));
    te3d::Mesh empty;
    EXPECT_FALSE(te3d::WriteObjFile(empty, locator, temp.Path("e.obj")));
}

TEST_F(MeshTextFiles, HeaderDumpHoldsZeroBasedArrays)
{
    ASSERT_TRUE(te3d::DumpAsHeaderFile(mesh, locator, temp.Path("kTW5.h")));
    // The namespace repeats the file name without its extension. Each polygon in p starts with its
    // corner count, so 3,0,1,2 is the triangle that the OBJ file lists as f 1 2 3.
    EXPECT_EQ(Lines(temp.ReadBytes("kTW5.h")), (std::vector<std::string>{"#pragma once", "", "namespace kTW5{",
                                                                         "\tdouble v[] = {0,0,0,1,0,0,1,1,0,0,1,0};",
                                                                         "\tint p[] = {3,0,1,2,3,0,2,3};", "};"}));
}

}  // namespace
