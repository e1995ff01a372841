// t3d::Mesh: the mesh item of a scene, a geometry that carries one MeshData. Its
// descriptor hands the extra binary block to the mesh data's, reading the older
// version-0 block for objects stored with class version 0.
#pragma once

#include <cstdint>
#include <span>

#include "t3d/Geometry.h"
#include "t3d/MeshData.h"

namespace t3d {

class Mesh : public Geometry {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    using Geometry::CopyFrom;
    bool CopyFrom(const Item* source, CopyMap* map) override;
    bool GetBounds(Box& box) const override { return data.GetBounds(box); }
    uint32_t TriangleCount() const override { return data.triangleCount; }

    // Fills a mesh that has just been created; false (mesh left empty) for a damaged block.
    static bool ReadBlockVersion0(Mesh& mesh, std::span<const uint8_t> block);

    MeshData data;

    struct Dress : tclass::ClassDress {
        uint16_t GetVersion() const override { return 1; }
        bool WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                              std::vector<std::string>& report) const override;
        bool ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t classVersion,
                             uint16_t streamVersion) const override;
        // The mesh block is the mesh data's alone.
        bool ExtraBinaryIsIndependent() const override { return true; }
    };

    static tclass::Class* Create();
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d
