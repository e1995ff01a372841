// Import of host elements: the elements selected in the host project become locators
// and meshes of a scene, with the host's materials and textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "libpart/te3d/LibraryObject.h"
#include "platform/host/HostRecords.h"

namespace t3d {
class Locator;
class Material;
class MeshData;
}  // namespace t3d

namespace te3d {
class Scene;
}

struct ImportOptions {
    explicit ImportOptions(te3d::Scene* scene) : source(scene) {}

    te3d::Scene* source;  // the scene to fill, not owned
    int32_t mode = 1;
    std::string name;  // the library part's name when the selection is one placed object
    int32_t libPartIndex = 0;

    // False for an empty list; otherwise fills name and index in single-object mode.
    bool ReadSelection(const std::vector<API_Element>& elements);
};

namespace HostSelection {
// The element records of the selection, in selection order; empty when nothing is selected.
std::vector<API_Element> GetSelectedElements();
}  // namespace HostSelection

// A new scene made from the host selection, positioned as the user chooses ("Local" or
// "Global"); null when there is no usable selection. The caller (the scene document)
// keeps it among its editor scenes. Its library-object settings start with the defaults.
te3d::Scene* ImportHostElements(const te3d::LibraryObjectDefaults& defaults = {});
// Fills the options' scene from the host selection; false only without a usable selection.
bool ImportHostSelection(ImportOptions& options);
// The body locators and meshes of one element under its locator.
void ImportHostElement3D(ImportOptions& options, const API_ElemInfo3D& info, t3d::Locator* elementLocator,
                         const tvect::Transformd& elementPlacement);
// The scene's material for that host material index, made on first use.
t3d::Material* ImportHostMaterial(ImportOptions& options, const API_UMaterial& material, int32_t index);

// Averages the corner normals around each vertex across the edges marked smooth (one
// flag per mesh edge); corners are visited in order and see the sums earlier ones left.
void SmoothHostNormals(t3d::MeshData& data, const std::vector<bool>& smoothEdges);
