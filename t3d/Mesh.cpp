// The mesh item: copying, its class record and the forwarding of its extra binary block.
#include "t3d/Mesh.h"

#include "t3d/MeshBlock.h"

namespace t3d {

// Connects the mesh item to copying, to the class registry and to the storage of its MeshData.
// CopyFrom lets Geometry copy first and stops if that fails; a source that is no Mesh still
// succeeds and leaves the mesh data as it was. The Dress passes the extra binary block on to the
// mesh block functions.
bool Mesh::CopyFrom(const Item* source, CopyMap* map)
{
    if (!Geometry::CopyFrom(source, map)) return false;
    if (const auto* other = dynamic_cast<const Mesh*>(source)) data.CopyFrom(&other->data, nullptr);
    return true;
}

bool Mesh::ReadBlockVersion0(Mesh& mesh, std::span<const uint8_t> block)
{
    return ReadMeshBlockVersion0(mesh.data, block) == MeshBlockResult::Ok;
}

tclass::Class* Mesh::Create() { return new Mesh; }

tclass::ClassInfo& Mesh::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Mesh::RegisterClass()
{
    static Dress* dress = new Dress;  // descriptors live as long as the registry
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Geometry::StaticClassInfo(), "Mesh", "", 0, dress, false,
                                     &Mesh::Create);
}

bool Mesh::Dress::WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                                   std::vector<std::string>& report) const
{
    const auto* mesh = dynamic_cast<const Mesh*>(object);
    // An object that is no Mesh has no block to write and counts as success, whereas reading into
    // one fails.
    return mesh == nullptr || WriteMeshBlock(mesh->data, bytes, report);
}

bool Mesh::Dress::ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t classVersion,
                                  uint16_t) const
{
    auto* mesh = dynamic_cast<Mesh*>(object);
    if (mesh == nullptr) return false;
    const std::span<const uint8_t> block(bytes, static_cast<size_t>(size));
    // Class version 0 selects the older layout; any other version is read as the current block.
    if (classVersion == 0) return ReadBlockVersion0(*mesh, block);
    return ReadMeshBlock(mesh->data, block) == MeshBlockResult::Ok;
}

}  // namespace t3d
