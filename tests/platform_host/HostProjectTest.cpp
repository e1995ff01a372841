// Tests of the stand-in project through the model part of the function table.
#include "platform/standin/HostProject.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/host/ModelInterface.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/StandInHostFixture.h"

namespace {

// Puts data straight into the one shared HostProject and asks for it back through the ACAPI
// functions, as an add-on would. The fixture holds a reference to that project, so a test must
// fill in the selection, elements or storeys before its call. The box test goes furthest: it
// follows a body's polygons to their edges and corners and checks that they fit together.
class HostProjectTest : public tsltest::StandInHostTest {
protected:
    host::HostProject& project = host::HostProject::Get();
};

// Sets just the last byte, so the guids made here are told apart by n alone.
API_Guid Guid(uint8_t n)
{
    API_Guid guid;
    guid.bytes[15] = n;
    return guid;
}

TEST_F(HostProjectTest, EmptySelectionIsReportedAsSuch)
{
    API_SelectionInfo info;
    std::vector<API_Guid> selection;
    // An empty selection is an error code of its own, not success with a count of 0, so callers
    // have to tell it from a real failure.
    EXPECT_EQ(ACAPI_Selection_Get(&info, &selection, true, true, 0), APIERR_NOSEL);
    project.selection = {Guid(1)};
    EXPECT_EQ(ACAPI_Selection_Get(&info, &selection, true, true, 0), NoError);
    EXPECT_EQ(info.sel_nElem, 1);
    EXPECT_EQ(selection, project.selection);
}

TEST_F(HostProjectTest, BoxBodyIsClosedAndItsPolygonsFaceOutwards)
{
    host::HostElement wall;
    wall.record.header.typeID = API_WallID;
    wall.record.header.guid = Guid(2);
    host::AddBoxBody(wall, {0, 0, 0}, {4, 0.3, 3}, 1);
    // The copy already carries the wall's box and gets a second one below, so the project holds
    // three bodies: one of the wall, two of the other.
    host::HostElement other = wall;
    other.record.header.guid = Guid(3);
    host::AddBoxBody(other, {0, 0, 0}, {1, 1, 1}, 1);
    project.elements = {wall, other};

    API_ElemInfo3D info;
    ASSERT_EQ(ACAPI_Element_Get3DInfo(other.record.header, &info), NoError);
    // Bodies are numbered from 1 through all elements in order. The wall has body 1, so the other
    // element has 2 to 3, both ends included.
    EXPECT_EQ(info.fbody, 2);
    EXPECT_EQ(info.lbody, 3);

    API_Component3D c;
    c.typeID = API_BodyID;
    c.index = 1;
    ASSERT_EQ(ACAPI_3D_GetComponent(&c), NoError);
    EXPECT_EQ(c.body.nPgon, 6);
    EXPECT_EQ(c.body.nVert, 8);
    // Every edge is walked once in each direction, so the body is closed and oriented.
    std::map<std::pair<int32_t, int32_t>, int> walked;
    for (int32_t p = 1; p <= 6; ++p) {
        API_Component3D pgon;
        pgon.typeID = API_PgonID;
        pgon.index = p;
        ASSERT_EQ(ACAPI_3D_GetComponent(&pgon), NoError);
        // The range includes both ends, hence the + 1: a box side has four edges.
        ASSERT_EQ(pgon.pgon.lpedg - pgon.pgon.fpedg + 1, 4);
        std::vector<API_Coord3D> corners;
        for (int32_t k = pgon.pgon.fpedg; k <= pgon.pgon.lpedg; ++k) {
            API_Component3D pedg, edge, vert;
            pedg.typeID = API_PedgID;
            pedg.index = k;
            ASSERT_EQ(ACAPI_3D_GetComponent(&pedg), NoError);
            edge.typeID = API_EdgeID;
            // The sign is the direction of travel and the magnitude the edge's index: 5 walks edge
            // 5 from vert1 to vert2, -5 walks it from vert2 to vert1.
            edge.index = std::abs(pedg.pedg.pedg);
            ASSERT_EQ(ACAPI_3D_GetComponent(&edge), NoError);
            const int32_t from = pedg.pedg.pedg > 0 ? edge.edge.vert1 : edge.edge.vert2;
            const int32_t to = pedg.pedg.pedg > 0 ? edge.edge.vert2 : edge.edge.vert1;
            ++walked[{from, to}];
            vert.typeID = API_VertID;
            // Just the start of each edge is kept; its end is the start of the next, so four edges
            // give four corners.
            vert.index = from;
            ASSERT_EQ(ACAPI_3D_GetComponent(&vert), NoError);
            corners.push_back({vert.vert.x, vert.vert.y, vert.vert.z});
        }
        API_Component3D vect;
        vect.typeID = API_VectID;
        vect.index = pgon.pgon.ivect;
        ASSERT_EQ(ACAPI_3D_GetComponent(&vect), NoError);
        // (c1 - c0) x (c2 - c1) points along the normal.
        const API_Coord3D a{corners[1].x - corners[0].x, corners[1].y - corners[0].y, corners[1].z - corners[0].z};
        const API_Coord3D b{corners[2].x - corners[1].x, corners[2].y - corners[1].y, corners[2].z - corners[1].z};
        const double dot = (a.y * b.z - a.z * b.y) * vect.vect.x + (a.z * b.x - a.x * b.z) * vect.vect.y +
                           (a.x * b.y - a.y * b.x) * vect.vect.z;
        // A positive product means the corners run counter-clockwise when seen against the normal.
        // With a = (4, 0, 0), b = (0, 0.3, 0) and normal (0, 0, 1) it is 4 * 0.3 = 1.2; the
        // reverse order would make it negative.
        EXPECT_GT(dot, 0) << p;
    }
    // Six polygons of four edges make 24 walks, which is the box's 12 edges in both directions.
    EXPECT_EQ(walked.size(), 24u);
    for (const auto& [edge, count] : walked) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(walked.count({edge.second, edge.first}), 1u);
    }
    // Three bodies exist, so 4 is the first index past the end.
    c.index = 4;
    EXPECT_EQ(ACAPI_3D_GetComponent(&c), APIERR_BADINDEX);
}

TEST_F(HostProjectTest, EnvironmentRequestsAnswerStoreysAndLibraries)
{
    project.storeys = {{0, 0.0}, {1, 3.0}};
    API_StoryInfo storeys;
    ASSERT_EQ(ACAPI_Interface(APIEnv_GetStorySettingsID, &storeys, nullptr), NoError);
    EXPECT_EQ(BMGetHandleSize(storeys.data), static_cast<int32_t>(2 * sizeof(API_StoryType)));
    // The call allocated this handle, and the caller has to release it.
    BMKillHandle(&storeys.data);

    std::vector<API_LibraryInfo> libraries{{IO::Location(GS::UniString(u"C:\\Lib"))}};
    ASSERT_EQ(ACAPI_Interface(APIEnv_SetLibrariesID, &libraries, nullptr), NoError);
    // Emptied so that the library counted below must have come from the host.
    libraries.clear();
    int32_t embedded = 0;
    ASSERT_EQ(ACAPI_Interface(APIEnv_GetLibrariesID, &libraries, &embedded), NoError);
    EXPECT_EQ(libraries.size(), 1u);
    // The variable started at 0, so -1 shows that the call wrote to it.
    EXPECT_EQ(embedded, -1);
}

TEST_F(HostProjectTest, FunctionsTheHostLeftOutAnswerMissingFunction)
{
    host::StandInHost::Get().Uninstall();
    API_Element element;
    EXPECT_EQ(ACAPI_Element_Get(&element), APIERR_MISSINGFUNC);
}

}  // namespace
