// Splitting polygons into triangles: all of them, or only those that are not planar
// and convex within an angle. One polygon is projected into a plane and ear-clipped.
#include "t3d/MeshData.h"

#include "foundation/AxisRotation.h"
#include "foundation/Triangulate.h"

#include <cmath>

namespace t3d {

namespace {

// Replaces polygons of four or more corners by triangles, either all of them or just those that
// fail the planarity test. A first sweep marks the polygons and counts what they will need, so
// that the tables grow once. The second sweep projects each marked polygon into a plane, clips it
// into triangles, deletes it and adds the triangles with its group and corner values. Triangles
// are lists of corner positions within the polygon, not vertex numbers.
constexpr double kNearlyStraight = 1e-4;
constexpr double kNearlyBack = 3.141492653589793;  // pi - 1e-4

}  // namespace

// Needs a position map. The points keep the order of the polygon's corners, so an index into them
// is also a corner position.
std::vector<tvect::V2<double>> MeshData::ProjectPolygon2D(MeshPolygon& polygon, double tolerance) const
{
    const tvect::V3<float> nf = PolygonNormal(polygon);
    const tvect::V3<double> n{nf.x, nf.y, nf.z};
    tvect::V3<double> target{0, 1, 0};
    const bool alongY = tolerance > std::fabs(n.x) && tolerance > std::fabs(n.z);
    // A normal close to -Y has no definite axis for a turn to +Y, so normals along Y take a
    // quarter turn to -Z instead. Dropping y in one case and z in the other gives the same
    // winding: counter-clockwise about the normal becomes clockwise in the plane.
    if (alongY) target = {0, 0, -1};
    const tvect::M33<double> r = tvect::RotationBetween(n, target, 0);

    std::vector<tvect::V2<double>> points;
    points.reserve(polygon.count);
    const auto& p = positionMap->values;
    for (uint32_t i = 0; i < polygon.count; ++i) {
        const tvect::V3<double> q = tvect::M33<double>::Apply(p[CornerVertex(corners[polygon.first + i])], r);
        points.push_back(alongY ? tvect::V2<double>{q.x, q.y} : tvect::V2<double>{q.x, q.z});
    }
    return points;
}

// Appends to indices without clearing them; fewer than three corners add nothing.
void MeshData::TriangulatePolygon(MeshPolygon& polygon, double tolerance, std::vector<uint32_t>& indices) const
{
    if (polygon.count < 3) return;
    if (polygon.count == 3) {
        indices.insert(indices.end(), {0, 1, 2});
        return;
    }
    const std::vector<tvect::V2<double>> points = ProjectPolygon2D(polygon, tolerance);
    tgeom::TriangulatePolygon2d(points, indices);
}

void MeshData::Triangulate(bool all, double limit)
{
    // Three corners per polygon on average is taken to mean that nothing needs splitting. The
    // product is widened because it can exceed 32 bits.
    if (positionMap == nullptr || 3 * static_cast<uint64_t>(polygonCount) == cornerCount) return;

    const auto planar = [&](const MeshPolygon& polygon) {
        tvect::V3<double> a = CornerEdgeVector(polygon, 0);
        if (a.Length() == 0) return false;
        bool haveReference = false;
        tvect::V3<double> reference;
        for (uint32_t i = 1; i < polygon.count; ++i) {
            const tvect::V3<double> b = CornerEdgeVector(polygon, i);
            if (b.Length() == 0) return false;
            const double t = a.AngleTo(b);
            // Edges almost in line, forward or back, give a cross product too small to show a
            // direction, so such corners are skipped.
            if (t >= kNearlyStraight && t <= kNearlyBack) {
                const tvect::V3<double> turn = a.Cross(b);
                if (!haveReference) {
                    reference = turn;
                    haveReference = true;
                } else if (limit < reference.AngleTo(turn)) {
                    return false;
                }
            }
            a = b;
        }
        return true;
    };

    size_t newTriangles = 0;
    size_t newEdges = 0;
    for (MeshPolygon& polygon : polygons) {
        polygon.flags &= ~kTriangulateFlag;
        if (polygon.IsDeleted() || polygon.count < 4) continue;
        if (all || !planar(polygon)) {
            polygon.flags |= kTriangulateFlag;
            // A hexagon makes 4 triangles and needs 3 new inner edges.
            newTriangles += polygon.count - 2;
            newEdges += polygon.count - 3;
        }
    }
    if (newTriangles == 0) return;

    ReservePolygons(newTriangles);
    for (const std::unique_ptr<Map>& map : edgeMaps) map->Reserve(newEdges);
    ReserveMore(edges, newEdges);
    ReserveMore(corners, 3 * newTriangles);
    for (const std::unique_ptr<Map>& map : cornerMaps) map->Reserve(3 * newTriangles);

    std::vector<uint32_t> triangles;
    const size_t original = polygons.size();  // the triangles added below carry no mark
    for (size_t i = 0; i < original; ++i) {
        if ((polygons[i].flags & kTriangulateFlag) == 0) continue;
        triangles.clear();
        TriangulatePolygon(polygons[i], 1e-5, triangles);
        // Deleted first so that its edges have a free side for the triangles; the two false
        // arguments keep bare edges and vertices for reuse. The corner slots can still be read
        // below.
        DeletePolygon(static_cast<uint32_t>(i), false, false);
        const uint32_t first = polygons[i].first;
        const int16_t group = polygons[i].group;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const uint32_t j[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            // Copied out before AddPolygon appends to the corner table.
            const uint32_t v[3] = {CornerVertex(corners[first + j[0]]), CornerVertex(corners[first + j[1]]),
                                   CornerVertex(corners[first + j[2]])};
            const uint32_t q = AddPolygon(v);
            if (q == kInvalidIndex) continue;
            polygons[q].group = group;
            const uint32_t qFirst = polygons[q].first;
            // Corner values belong to a polygon's corner, not to the vertex, so each triangle
            // needs its own copy.
            for (const std::unique_ptr<Map>& map : cornerMaps) {
                for (uint32_t m = 0; m < 3; ++m) map->CopyValue(first + j[m], qFirst + m);
            }
        }
    }
}

}  // namespace t3d
