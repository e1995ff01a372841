// The recording's OBJ view: every placed body's vertices read back as the placed
// positions to nine significant digits, and its faces name them across bodies, also when
// the file is longer than one write of the text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/standin/GdlRecording.h"
#include "tests/common/TempFolder.h"

namespace {

using Recording = host::GdlRecording;

// A fan of triangles over `count` vertices of awkward coordinates: small, large, negative.
Recording::Body Fan(int count, double offset)
{
    Recording::Body body;
    for (int i = 0; i < count; ++i)
        body.vertices.push_back({offset + i * 0.1 + 1e-7 * i, -1.0 / (i + 3), 1.0e6 + i * 1.0e-3});
    for (int i = 1; i < count; ++i) body.edges.push_back({0, 0, i, 0, 0, 0});          // edge i-1: 0 -> i
    for (int i = 1; i + 1 < count; ++i) body.edges.push_back({0, i, i + 1, 0, 0, 0});  // edge count-2+i: i -> i+1
    for (int i = 1; i + 1 < count; ++i) {
        Recording::Polygon polygon;
        // A corner names edge e as +(e + 1) along it, -(e + 1) against it: 0 -> i along
        // edge i-1, i -> i+1 along edge count-2+i, i+1 -> 0 against edge i.
        polygon.corners = {i, count - 1 + i, -(i + 1)};
        body.polygons.push_back(polygon);
    }
    return body;
}

TEST(GdlRecordingObj, PlacedVerticesReadBackAndFacesNameThemAcrossBodies)
{
    constexpr int kVertices = 4000;  // two bodies of it make a file of several hundred KiB
    Recording recording;
    recording.groups.push_back({});
    recording.groups[0].bodies = {Fan(kVertices, 0), Fan(kVertices, -50)};
    Recording::Placement placement;
    placement.transformation.tmx[3] = 2.5;  // moved along x
    recording.placements.push_back(placement);

    const tsltest::TempFolder temp;
    const std::string path = temp.Host() + "/drawn.obj";
    ASSERT_TRUE(recording.WriteObj(path));

    std::vector<std::array<double, 3>> vertices;
    std::vector<std::vector<size_t>> faces;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "v") {
            std::array<double, 3> v{};
            ASSERT_TRUE(fields >> v[0] >> v[1] >> v[2]) << line;
            vertices.push_back(v);
        } else {
            ASSERT_EQ(kind, "f") << line;
            faces.emplace_back();
            for (size_t index = 0; fields >> index;) faces.back().push_back(index);
        }
    }

    ASSERT_EQ(vertices.size(), 2u * kVertices);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Recording::Vertex& placed = recording.groups[0].bodies[i / kVertices].vertices[i % kVertices];
        const double expected[3] = {placed.x + 2.5, placed.y, placed.z};
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(vertices[i][k], expected[k], 5e-9 * std::abs(expected[k])) << "vertex " << i << " axis " << k;
    }
    ASSERT_EQ(faces.size(), 2u * (kVertices - 2));
    for (size_t f = 0; f < faces.size(); ++f) {
        const size_t base = f < kVertices - 2 ? 1 : 1 + kVertices;  // OBJ counts from 1, on over the bodies
        const size_t i = f % (kVertices - 2) + 1;
        EXPECT_EQ(faces[f], (std::vector<size_t>{base, base + i, base + i + 1})) << "face " << f;
    }
}

TEST(GdlRecordingObj, FolderThatCannotBeWrittenAnswersFalse)
{
    const tsltest::TempFolder temp;
    EXPECT_FALSE(Recording{}.WriteObj(temp.Host() + "/missing/drawn.obj"));
}

}  // namespace
