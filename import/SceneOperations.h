// Small scene operations that the importers and the scene document share: the scene's
// coordinate conversion and library object, and its direct meshes, textures and materials.
#pragma once

#include <vector>

namespace t3d {
class CoordConversion;
class Mesh;
class Scene;
class Texture;
}  // namespace t3d
namespace te3d {
class LibraryObject;
class Material;
}  // namespace te3d

// Made through the class registry (a replacing class is made instead), appended to the
// scene's components and owned by the scene; null when the registry makes nothing.
t3d::CoordConversion* AddCoordConversion(t3d::Scene& scene);
te3d::LibraryObject* AddLibraryObject(t3d::Scene& scene);
// The first component that is a coordinate conversion, or null.
t3d::CoordConversion* FindCoordConversion(const t3d::Scene& scene);
// Only the scene's direct components are looked at, in component order.
std::vector<t3d::Mesh*> CollectMeshes(const t3d::Scene& scene);
std::vector<t3d::Texture*> CollectTextures(const t3d::Scene& scene);
std::vector<te3d::Material*> CollectMaterials(const t3d::Scene& scene);
// Undoes the links of the scene's "children" slot on both sides.
void ClearChildrenSlot(t3d::Scene& scene);
