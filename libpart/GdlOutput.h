// Sending geometry to the host GDL engine's output interface: mesh bodies with their
// edges, polygons and materials, material records, attribute lookups, 2D and 3D hotspots
// and the filled box of the 2D symbol.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "platform/host/GdlOutput.h"

namespace t3d {
class Material;
class MeshData;
}  // namespace t3d

namespace te3d {
class Mesh;
}

namespace GdlOutput {

// Status 139, identity matrix, no translation: passed wherever no transformation is given.
TRANMAT IdentityTransformation();

// The materials one 3D answer has defined, with the index the engine gave each: a
// material is defined once per answer, however many bodies use it.
using DefinedMaterials = std::map<const t3d::Material*, int16_t>;

void MeshBody(const GDLOutputInterface& out, const te3d::Mesh& mesh, const t3d::MeshData& data,
              const std::vector<int32_t>& edgeStatus, bool hideEdges, double density, int16_t linePen,
              int16_t defaultMaterial, DefinedMaterials& materials, const tvect::Transformd& placement,
              const TRANMAT& transformation);

int16_t DefineMaterial(const GDLOutputInterface& out, const t3d::Material* material, int16_t defaultIndex);
// DefineMaterial the first time the answer meets the material, its index from then on.
int16_t MaterialIndex(const GDLOutputInterface& out, const t3d::Material* material, int16_t defaultIndex,
                      DefinedMaterials& materials);

struct MaterialValues {
    std::string name;
    float ambient = 0;
    tvect::V3<float> diffuse;
    float diffuseAtt = 0;
    tvect::V3<float> specular;
    float specularAtt = 0;
    float shininess = 0;
    float transparentFactor = 0;
    tvect::V3<float> emission;
    std::string textureName;  // empty: none
    tvect::V2<float> textureScale{1, 1};
    bool alphaAsBump = false;
    bool alphaAsTransparency = false;
};
int16_t DefineMaterialRecord(const GDLOutputInterface& out, const MaterialValues& values);

int16_t AttributeIndex(const GDLOutputInterface& out, const std::string& name);

void Hotspots2D(const GDLOutputInterface& out, double minX, double minY, double maxX, double maxY, int16_t value1,
                int16_t value5, const TRANMAT& transformation, bool origin);
void Hotspots3D(const GDLOutputInterface& out, const tvect::V3<double>& min, const tvect::V3<double>& max,
                const TRANMAT& transformation);
void FillBox(const GDLOutputInterface& out, const tvect::V3<double>& min, const tvect::V3<double>& max, int16_t value1,
             int16_t borderPen, int16_t fillPen, int16_t backgroundPen, int16_t value5, int16_t value6,
             int16_t fillIndex, const TRANMAT& transformation);

}  // namespace GdlOutput
