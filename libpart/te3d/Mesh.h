// te3d::Mesh: the export mesh, which replaces t3d::Mesh in the class registry. Its
// members steer how the mesh is shown and how the host's detail parts are derived; its
// mesh data travels in the inherited mesh block.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Transform.h"
#include "libpart/te3d/FloorContour.h"
#include "libpart/te3d/MeshDisplayBuffers.h"
#include "t3d/Mesh.h"

namespace te3d {

// Detail parts, the index of displayMode and lowPolySteps.
enum DetailPart : int16_t { detailFull = 0, detailSimplified = 1, detailSchematic = 2 };

class Mesh : public t3d::Mesh {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Record order of the members.
    std::vector<int16_t> displayMode{0, 1, 2};  // "normal", "polyReduced", "boundingBox"
    std::vector<int32_t> lowPolySteps{2, 2, 2};
    bool alignPolys = false;
    bool flipPolys = false;
    bool recalcNormals = false;
    bool subdivPolys = false;
    int32_t subdivLevel = 1;
    float smoothAngle = 1.0471976f;  // radians
    int16_t triangulation = 0;       // "minimal"
    bool unTriangulate = false;
    bool showBoundingBox = false;
    int16_t GLDisplay = 0;  // "solid"
    bool hideBackFaces = false;
    bool showNormals_pvs = false;
    bool showNormals_faces = false;
    float showNormals_size = 1.0f;
    double planarityLimit = 0.0785;

    // Not saved: the derived display geometry (MeshDisplayBuffers.cpp).
    DisplayBufferSet displaySets[2];
    t3d::MeshData hostDisplayCopy;    // for the host's detail level; stale after an edit
    std::vector<int32_t> edgeStatus;  // per edge of the host display copy: kEdgeSharp or kEdgeSmooth

    // The part's entries; a damaged list without the entry answers the defaults.
    int16_t PartMode(int part) const;
    int32_t PartSteps(int part) const;
    // The set of the detail part (the editor's detailLevelTS, or 0 for the plain display):
    // set 0 when the part builds as part 0 does, else set 1; null for a hidden part.
    DisplayBufferSet* GetDisplayBufferSet(int part);
    // Derives `target` from the mesh data (in place when it is the mesh data itself).
    void RebuildDisplayBuffers(t3d::MeshData& target, int32_t partMode, int32_t steps);
    // The host display copy for the host's detail part (the preference detailLevelAC), and
    // the status list of its edges.
    void RebuildForHostDetailLevel(int part);
    void BuildEdgeStatusList(std::vector<int32_t>& list, t3d::MeshData& data) const;
    static bool EdgeIsSharp(t3d::MeshData& data, uint32_t edge);
    static tvect::V3<double> PolygonCenter(const t3d::MeshData& data, uint32_t polygon);
    static tvect::V3<float> CornerNormal(t3d::MeshData& data, uint32_t polygon, uint32_t vertex);

    // The set's GPU blocks (MeshGpuBuffers.cpp), built on a view thread holding the device
    // lock. The shaded triangles: one vertex block shared by the parts' index lists, a
    // vertex duplicated only where its corners differ in normal or uv.
    void BuildDisplayBuffers(GpuContext& device, DisplayBufferSet& set);
    static void BuildEdgeIndexBuffer(GpuContext& device, DisplayBufferSet& set);
    static void BuildEdgeQuadBuffer(GpuContext& device, DisplayBufferSet& set);
    static void BuildEdgeLineBuffer(GpuContext& device, DisplayBufferSet& set);
    void BuildEdgeInstanceBuffer(GpuContext& device, DisplayBufferSet& set);
    // The live edges of each of partCount parts in the order of their edge instances: an
    // edge in its first polygon's part, and also in its second polygon's when that differs.
    static std::vector<std::vector<uint32_t>> PartEdgeLists(const t3d::MeshData& data, size_t partCount);
    // The floor picture's contour: continues the contour's edge numbering over the parts as
    // the instanced edge pass numbers its instances (the drawn count of each part), and for
    // the ids the edge-id picture holds stores the edge's ends in picture pixels and the
    // part material's pen. projection: centre x, centre y and the view's pixel factor.
    void ProjectContourEdges(const DisplayBufferSet& set, const tvect::Transformf& transform, const float projection[3],
                             tegl::FloorContour& contour) const;
    static void BuildPointIndexBuffer(GpuContext& device, DisplayBufferSet& set);
    static void ReleaseEdgeBuffers(DisplayBufferSet& set);
    static void ReleaseDisplayBuffers(DisplayBufferSet& set);
    static void FlipAllPolygons(DisplayBufferSet& set);
    // The index lists of the shaded triangles: one per geometry part, at least one.
    uint32_t DisplayPartCount() const;

    struct Dress : t3d::Mesh::Dress {
        Dress();
    };

    static tclass::Class* Create();
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d
