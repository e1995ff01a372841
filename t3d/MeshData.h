// t3d::MeshData: the indexed polygon mesh of the scene. Four tables (vertices with their
// edge lists, edges, polygons, corners) and attribute maps in four lists, one per kind of
// element. Edits mark elements deleted and leave purging to one Compact; indices held
// outside the mesh are stale afterwards.
//
// A corner holds the edge by which its polygon leaves the corner's vertex: +(e + 1) when
// the polygon runs along edge e (from -> to), -(e + 1) when it runs against it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "foundation/Vector.h"
#include "t3d/Box.h"
#include "t3d/Geometry.h"
#include "t3d/MeshMaps.h"

namespace t3d {

inline constexpr uint32_t kDeletedFlag = 1u << 0;
inline constexpr uint32_t kSelectedFlag = 1u << 2;
inline constexpr uint32_t kTriangulateFlag = 1u << 4;

// The edges at one vertex, in a C-heap block whose size follows a stepped capacity
// rule so that common degrees reallocate only a few times. Lists built in bulk share one
// block of their mesh, each with the room the rule gives its count; a shared list that
// outgrows its room moves to a block of its own.
struct VertexLinks {
    uint32_t count = 0;
    uint32_t* list = nullptr;
    uint8_t flags = 0;
    bool inSharedBlock = false;  // the list lies in a block the mesh owns

    VertexLinks() = default;
    VertexLinks(const VertexLinks& other);
    VertexLinks(VertexLinks&& other) noexcept;
    VertexLinks& operator=(const VertexLinks& other);
    VertexLinks& operator=(VertexLinks&& other) noexcept;
    ~VertexLinks();

    static uint32_t Capacity(uint32_t n);
    void Append(uint32_t edge);
    // Searches from the end, where recently added edges are.
    bool Remove(uint32_t edge);
    // Room for `n` entries by the capacity rule; the count is untouched.
    void EnsureRoom(uint32_t n);
    // An empty list placed in a shared block with room enough for its edges to come.
    void PlaceInSharedBlock(uint32_t* room);
    void Free();
    bool IsDeleted() const { return (flags & kDeletedFlag) != 0; }
};

struct MeshEdge {
    uint32_t from = kInvalidIndex;
    uint32_t to = kInvalidIndex;
    uint32_t poly0 = kInvalidIndex;  // filled first
    uint32_t poly1 = kInvalidIndex;
    uint32_t flags = 0;

    bool IsDeleted() const { return (flags & kDeletedFlag) != 0; }
};

struct MeshPolygon {
    static constexpr float kUnset = std::numeric_limits<float>::infinity();  // "not computed"

    uint32_t first = kInvalidIndex;
    uint32_t count = 0;
    tvect::V3<float> normal{kUnset, kUnset, kUnset};
    int16_t group = 0;
    uint32_t flags = 0;

    bool IsDeleted() const { return (flags & kDeletedFlag) != 0; }
    bool HasNormal() const { return normal.x != kUnset; }
};

// The element kind a map holds values for, in the order of the mesh's map lists.
enum class MapDomain : uint8_t { Vertex, Edge, Polygon, Corner };
inline constexpr MapDomain kMapDomains[] = {MapDomain::Vertex, MapDomain::Edge, MapDomain::Polygon, MapDomain::Corner};

using MapList = std::vector<std::unique_ptr<Map>>;

// The part of AddPolygon's rule that needs no mesh: at least three vertices, and no vertex
// equal to the next or the one after it, around the polygon.
bool PolygonShapeAccepted(std::span<const uint32_t> vertexList);

inline uint32_t CornerEdge(int32_t r) { return r > 0 ? static_cast<uint32_t>(r) - 1 : ~static_cast<uint32_t>(r); }

class MeshData : public Geometry {
public:
    MeshData();
    ~MeshData() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    using Geometry::CopyFrom;
    bool CopyFrom(const Item* source, CopyMap* map) override;
    bool GetBounds(Box& box) const override;

    // Building. AddPolygon answers kInvalidIndex, changing nothing, for fewer than three
    // distinct neighbours, for a vertex beyond the table and for a deleted vertex.
    bool AddVertex(const tvect::V3<double>& position);
    int32_t FindOrAddEdge(uint32_t polygon, uint32_t a, uint32_t b);
    uint32_t AddPolygon(std::span<const uint32_t> vertexList);
    bool AcceptsPolygon(std::span<const uint32_t> vertexList) const;

    // Building in bulk, with the same tables as AddVertex and AddPolygon called in order.
    // AddPolygons takes faces of faceSizes[f] vertices each, their vertex indices one face
    // after another in vertexLists, and answers the polygon index of every face, kInvalidIndex
    // for a face AddPolygon refuses and for faces that run past the end of vertexLists.
    // Faces on vertices that are all still without edges (the usual case: fresh vertices)
    // find their edges in one pass and size every edge list once; others go one by one.
    // AddVertices(count) adds vertices at the origin, for a caller that fills their
    // positions itself.
    bool AddVertices(std::span<const tvect::V3<double>> positions);
    bool AddVertices(size_t count);
    std::vector<uint32_t> AddPolygons(std::span<const uint32_t> faceSizes, std::span<const uint32_t> vertexLists);
    void AddBox(const tvect::V3<double>& a, const tvect::V3<double>& b, int16_t group);
    void ReservePolygons(size_t n);

    // Editing. The operations answer false, changing nothing, for an index beyond its
    // table or an element already deleted.
    void Clear();
    void Assign(const MeshData& other);
    void Compact(bool purgeUnusedValues);
    bool DeleteEdge(uint32_t edge, bool deleteBareEdges, bool deleteBareVertices);
    bool DeletePolygon(uint32_t polygon, bool deleteBareEdges, bool deleteBareVertices);
    bool DeleteVertex(uint32_t vertex, bool deleteBareEdges, bool deleteBareVertices);
    uint32_t MarkIsolatedVertices();
    bool MergeVertex(uint32_t kept, uint32_t vanishing, bool averageAttributes);
    void MergeVertexList(std::vector<uint32_t> list);
    bool RemoveCollapsedEdge(uint32_t polygon, uint32_t edge, uint32_t kept, bool averageAttributes,
                             bool deleteBareEdges, bool deleteBareVertices);

    // Topology.
    void RebuildAdjacency();
    uint32_t CornerVertex(int32_t r) const
    {
        const MeshEdge& e = edges[CornerEdge(r)];
        return r > 0 ? e.from : e.to;
    }
    tvect::V3<double> CornerEdgeVector(const MeshPolygon& polygon, uint32_t corner) const;
    std::vector<uint32_t> EdgesOfPolygonAtVertex(uint32_t polygon, uint32_t vertex) const;
    uint32_t OtherEdgeAtVertex(uint32_t polygon, uint32_t vertex, uint32_t edge) const;
    Map* FindMapByGuid(const tutil::Guid& guid) const;
    std::array<MapList*, 4> MapLists();
    std::array<const MapList*, 4> MapLists() const;

    // The one way a map joins the mesh: the domain's list takes it (never null) as it comes,
    // since sizing it to the elements is the caller's; the answer serves the caller's typed
    // shortcut (positionMap and the like).
    template <class T>
    T* AddMap(MapDomain domain, std::unique_ptr<T> map = std::make_unique<T>())
    {
        T* added = map.get();
        MapLists()[static_cast<size_t>(domain)]->push_back(std::move(map));
        return added;
    }

    // Normals and orientation (angles in radians).
    tvect::V3<float> PolygonNormal(MeshPolygon& polygon) const;
    void ComputePolygonNormal(MeshPolygon& polygon) const;
    // Fills the normal cache of both sides.
    float EdgeAngle(const MeshEdge& edge, float fallback);
    tvect::V3<float> SmoothCornerNormal(uint32_t polygon, uint32_t vertex, double maximumAngle);
    void RebuildNormals(double maximumAngle);
    bool FlipPolygon(uint32_t polygon);
    uint32_t UnifyOrientation();

    // Reduction and triangulation.
    void Reduce(unsigned passes, unsigned minimumPolygons);
    void Triangulate(bool all, double planarityLimit);
    void TriangulatePolygon(MeshPolygon& polygon, double tolerance, std::vector<uint32_t>& indices) const;
    std::vector<tvect::V2<double>> ProjectPolygon2D(MeshPolygon& polygon, double tolerance) const;

    mutable Box bounds;  // a cache, filled on request

    uint32_t vertexCount = 0;
    uint32_t edgeCount = 0;
    uint32_t polygonCount = 0;
    uint32_t triangleCount = 0;
    uint32_t cornerCount = 0;
    bool needsCompaction = false;

    std::vector<VertexLinks> vertices;
    std::vector<MeshEdge> edges;
    std::vector<MeshPolygon> polygons;
    std::vector<int32_t> corners;

    MapList vertexMaps;
    MapList edgeMaps;
    MapList polygonMaps;
    MapList cornerMaps;

    // Shortcuts into the lists above.
    Map_Pos* positionMap = nullptr;
    Map_UV_i* uvMap = nullptr;
    Map_Normal* normalMap = nullptr;

    // Extra binary block: the mesh block.
    struct Dress : tclass::ClassDress {
        uint16_t GetVersion() const override { return 1; }
        bool WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                              std::vector<std::string>& report) const override;
        bool ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t classVersion,
                             uint16_t streamVersion) const override;
    };

    static tclass::Class* Create();
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();

private:
    // Gives the edges from firstEdge on to the lists of their ends, in edge order, in one
    // shared block sized from their degree among those edges (one count per vertex); their
    // ends must have no edges yet.
    void LinkEdgesInOneBlock(size_t firstEdge, const std::vector<uint32_t>& degree);
    void MarkEdgeDeleted(uint32_t edge);
    void MarkVertexDeleted(uint32_t vertex);
    void DetachFromEdge(uint32_t edge, uint32_t polygon);
    std::vector<uint32_t> collapsedEdges;  // MergeVertex's scratch list: not re-entrant
    struct FreeBlock {
        void operator()(uint32_t* block) const;
    };
    std::vector<std::unique_ptr<uint32_t, FreeBlock>> sharedLinkBlocks;  // freed by Clear
};

}  // namespace t3d
