// Mesh data: life cycle, class record, bounds and map lookup.
#include "t3d/MeshData.h"

#include "t3d/MeshBlock.h"

namespace t3d {

// Connects the mesh to the class system through copying, registration and an extra binary block
// that Dress writes and reads. RegisterClass passes Create and a single Dress along with the class
// record. Bounds come from a cache filled on request, and maps are found by walking the lists
// MapLists returns.
MeshData::MeshData() = default;

MeshData::~MeshData() = default;

bool MeshData::CopyFrom(const Item* source, CopyMap* map)
{
    if (!Geometry::CopyFrom(source, map)) return false;
    // A source that is no mesh still counts as copied, with the base part alone.
    if (const auto* other = dynamic_cast<const MeshData*>(source)) Assign(*other);
    return true;
}

bool MeshData::GetBounds(Box& box) const
{
    // A filled cache is returned as it is, so code that moves positions has to clear bounds.
    if (bounds.IsEmpty() && positionMap != nullptr) {
        for (const tvect::V3<double>& p : positionMap->values) bounds.Extend(p);
    }
    box = bounds;
    return !bounds.IsEmpty();
}

Map* MeshData::FindMapByGuid(const tutil::Guid& guid) const
{
    for (const MapList* list : MapLists()) {
        for (const std::unique_ptr<Map>& map : *list) {
            if (map->guid == guid) return map.get();
        }
    }
    return nullptr;
}

// The order must match MapDomain, whose values AddMap uses as positions in this array.
std::array<MapList*, 4> MeshData::MapLists() { return {&vertexMaps, &edgeMaps, &polygonMaps, &cornerMaps}; }

std::array<const MapList*, 4> MeshData::MapLists() const { return {&vertexMaps, &edgeMaps, &polygonMaps, &cornerMaps}; }

tclass::Class* MeshData::Create() { return new MeshData; }

tclass::ClassInfo& MeshData::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void MeshData::RegisterClass()
{
    static Dress* dress = new Dress;  // descriptors live as long as the registry
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Geometry::StaticClassInfo(), "Mesh", "", 0, dress, false,
                                     &MeshData::Create);
}

bool MeshData::Dress::WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                                       std::vector<std::string>& report) const
{
    const auto* mesh = dynamic_cast<const MeshData*>(object);
    // An object that is no mesh succeeds with nothing written, whereas reading into one fails.
    return mesh == nullptr || WriteMeshBlock(*mesh, bytes, report);
}

bool MeshData::Dress::ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t,
                                      uint16_t) const
{
    auto* mesh = dynamic_cast<MeshData*>(object);
    if (mesh == nullptr) return false;
    return ReadMeshBlock(*mesh, {bytes, static_cast<size_t>(size)}) == MeshBlockResult::Ok;
}

}  // namespace t3d
