// Entries 23 to 41 of the callback table: building and querying the mesh data of a
// mesh item. Indices are the caller's to keep within the mesh's tables.
#include <span>

#include "import/LoaderCallbackTable.h"
#include "t3d/GeomPart.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"

namespace {

using t3d::Item;

// Builds and reads the mesh tables behind a mesh item on behalf of plug-ins. Positions are stored
// per vertex, while normals and UVs are reached per corner, at the polygon's first corner plus the
// corner's number within the polygon. The setters write to the mesh's current map, so that map
// must have been created with makeCurrent, and the polygon must exist, before they are called.
// GroupForMaterial supplies the numbers that SetPolygonGroup stores and GroupMaterial resolves.
t3d::MeshData& Data(Item* mesh) { return static_cast<t3d::Mesh*>(mesh)->data; }

void NewPositionMap(Item* mesh, bool makeCurrent)
{
    t3d::MeshData& data = Data(mesh);
    auto* map = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    // Gives the new map an item for each vertex already present, so that it also fits a mesh that
    // is no longer empty.
    map->AddItems(data.vertices.size());
    if (makeCurrent) data.positionMap = map;
}

void NewUVMap(Item* mesh, bool makeCurrent)
{
    t3d::MeshData& data = Data(mesh);
    auto* map = data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
    map->AddItems(data.corners.size());
    // AddUVs, SetUV and the corner setters reach only the current map. A map made without this
    // flag belongs to the mesh but is not written by them.
    if (makeCurrent) data.uvMap = map;
}

void NewNormalMap(Item* mesh, bool makeCurrent)
{
    t3d::MeshData& data = Data(mesh);
    auto* map = data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner);
    // Normals are sized by corners and not by vertices, so polygons meeting at a vertex can each
    // have their own normal there.
    map->AddItems(data.corners.size());
    if (makeCurrent) data.normalMap = map;
}

void ReserveVertices(Item* mesh, uint32_t count)
{
    t3d::MeshData& data = Data(mesh);
    t3d::ReserveMore(data.vertices, count);
    // The vertex maps run parallel to the vertex table, so they get the same reservation.
    for (const std::unique_ptr<t3d::Map>& map : data.vertexMaps) map->Reserve(count);
}

void ReservePolygons(Item* mesh, uint32_t count) { Data(mesh).ReservePolygons(count); }

void AddMeshVertex(Item* mesh, const double* position)
{
    Data(mesh).AddVertex({position[0], position[1], position[2]});
}

// Returns the index of the part linked to this material and adds a part if there is none. With
// parts for materials A and B, asking for B gives 1, and asking for C appends a part and gives 2.
// The result is -1 for a null material or when no part could be created.
int32_t GroupForMaterial(Item* mesh, Item* material)
{
    if (!material) return -1;
    auto* geometry = static_cast<t3d::Geometry*>(mesh);
    for (size_t i = 0; i < geometry->parts.size(); ++i) {
        t3d::GeomPart* part = geometry->parts[i];
        t3d::SrcSlot* slot = part->FindSrcSlot("Material");
        // Materials are compared by address, so two separate materials with equal values get
        // separate groups.
        if (slot && slot->LinkedItem(0) == material) return static_cast<int32_t>(i);
    }
    t3d::GeomPart* part = t3d::CreateThroughRegistry<t3d::GeomPart>(t3d::GeomPart::StaticClassInfo());
    if (!part) return -1;
    geometry->AddComponent(part);
    geometry->parts.push_back(part);
    part->SetMaterial(static_cast<t3d::Material*>(material));
    return static_cast<int32_t>(geometry->parts.size() - 1);
}

uint32_t AddMeshPolygon(Item* mesh, uint32_t count, const uint32_t* vertices)
{
    return Data(mesh).AddPolygon(std::span<const uint32_t>(vertices, count));
}

void SetPolygonGroup(Item* mesh, uint32_t polygon, int32_t group)
{
    // The group is kept in 16 bits, so it must not exceed 32767. The -1 for no material fits
    // unchanged.
    Data(mesh).polygons[polygon].group = static_cast<int16_t>(group);
}

uint64_t MeshVertexCount(Item* mesh) { return Data(mesh).vertices.size(); }

void SetCornerNormal(Item* mesh, uint32_t polygon, uint32_t corner, const float* normal)
{
    t3d::MeshData& data = Data(mesh);
    // For a polygon whose first corner is 3, corner 2 writes the normal at 3 + 2 = 5.
    data.normalMap->values[data.polygons[polygon].first + corner] = {normal[0], normal[1], normal[2]};
}

void AddUVs(Item* mesh, uint32_t count) { Data(mesh).uvMap->Grow(count); }

// Gives the corner a UV value of its own by using the corner's index as the value's index too:
// first corner 3 and corner 2 set indices[5] to 5 and fill values[5]. The value table must
// therefore reach as far as the corner table. For values shared between corners, use AddUVs, SetUV
// and SetCornerUVIndex instead.
void SetCornerUV(Item* mesh, uint32_t polygon, uint32_t corner, const float* uv)
{
    t3d::MeshData& data = Data(mesh);
    const uint32_t c = data.polygons[polygon].first + corner;
    data.uvMap->indices[c] = c;
    data.uvMap->values[c] = {uv[0], uv[1]};
}

void SetUV(Item* mesh, uint32_t valueIndex, const float* uv) { Data(mesh).uvMap->values[valueIndex] = {uv[0], uv[1]}; }

void SetCornerUVIndex(Item* mesh, uint32_t polygon, uint32_t corner, int32_t valueIndex)
{
    t3d::MeshData& data = Data(mesh);
    data.uvMap->indices[data.polygons[polygon].first + corner] = static_cast<uint32_t>(valueIndex);
}

Item** GroupMaterial(Item** result, Item* mesh, uint32_t group)
{
    // The group indexes the parts unchecked, so a caller has to sort out polygons with group -1
    // beforehand.
    t3d::GeomPart* part = static_cast<t3d::Geometry*>(mesh)->parts[group];
    t3d::SrcSlot* slot = part->FindSrcSlot("Material");
    *result = slot ? slot->LinkedItem(0) : nullptr;
    return result;
}

tvect::V3<double>* CornerPosition(tvect::V3<double>* result, Item* mesh, uint32_t polygon, uint32_t corner)
{
    const t3d::MeshData& data = Data(mesh);
    const int32_t r = data.corners[data.polygons[polygon].first + corner];
    // The corner entry is not used as a vertex index directly; CornerVertex turns it into one,
    // which then selects the position.
    return new (result) tvect::V3<double>(data.positionMap->values[data.CornerVertex(r)]);
}

uint32_t MarkIsolatedMeshVertices(Item* mesh) { return Data(mesh).MarkIsolatedVertices(); }

void CompactMesh(Item* mesh, bool purgeUnusedValues) { Data(mesh).Compact(purgeUnusedValues); }

}  // namespace

// Writes only the mesh fields, so FillItemEntries must run on the same table for the item fields.
void FillMeshEntries(LoaderCallbackTable& table)
{
    table.NewPositionMap = &NewPositionMap;
    table.NewUVMap = &NewUVMap;
    table.NewNormalMap = &NewNormalMap;
    table.ReserveVertices = &ReserveVertices;
    table.ReservePolygons = &ReservePolygons;
    table.AddMeshVertex = &AddMeshVertex;
    table.GroupForMaterial = &GroupForMaterial;
    table.AddMeshPolygon = &AddMeshPolygon;
    table.SetPolygonGroup = &SetPolygonGroup;
    table.MeshVertexCount = &MeshVertexCount;
    table.SetCornerNormal = &SetCornerNormal;
    table.AddUVs = &AddUVs;
    table.SetCornerUV = &SetCornerUV;
    table.SetUV = &SetUV;
    table.SetCornerUVIndex = &SetCornerUVIndex;
    table.GroupMaterial = &GroupMaterial;
    table.CornerPosition = &CornerPosition;
    table.MarkIsolatedMeshVertices = &MarkIsolatedMeshVertices;
    table.CompactMesh = &CompactMesh;
}
