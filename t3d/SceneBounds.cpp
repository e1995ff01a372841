// The bounding box of a scene: the boxes of the geometries its visible locators show
// (or of the polygons of selected materials), each in the locator's world frame, merged
// with the boxes of nested scenes.
#include <vector>

#include "t3d/GeomPart.h"
#include "t3d/Geometry.h"
#include "t3d/ItemX.h"
#include "t3d/Locator.h"
#include "t3d/Mesh.h"
#include "t3d/Scene.h"

namespace t3d {

namespace {

// The box of the first geometry shown by the locator that has one.
Box GeometryBox(const Locator& locator)
{
    for (const Geometry* geometry : locator.GetLinkedGeometries("Geometry")) {
        Box box;
        if (geometry->GetBounds(box)) {
            return box;
        }
    }
    return {};
}

// Whether the material linked to a geometry part is selected and visible.
bool MaterialIsPicked(const GeomPart& part)
{
    if (part.components.empty() || part.components[0] == nullptr) {
        return false;
    }
    const ItemX* material = part.components[0]->LinkedItem(0);
    return material != nullptr && material->IsSelected() && material->IsVisible();
}

// The box of the polygons whose material is selected, in the first mesh shown by the
// locator that has parts; the later meshes are not looked at.
Box MaterialSelectionBox(const Locator& locator)
{
    Box box;
    for (const Mesh* mesh : locator.GetLinkedMeshes("Geometry")) {
        if (mesh->parts.empty()) {
            continue;
        }
        std::vector<bool> picked(mesh->parts.size());
        for (std::size_t k = 0; k < picked.size(); ++k) {
            picked[k] = mesh->parts[k] != nullptr && MaterialIsPicked(*mesh->parts[k]);
        }
        const MeshData& data = mesh->data;
        const auto* positions = data.positionMap ? &data.positionMap->values : nullptr;
        for (const MeshPolygon& polygon : data.polygons) {
            if (polygon.IsDeleted() || polygon.group < 0 || static_cast<std::size_t>(polygon.group) >= picked.size() ||
                !picked[polygon.group]) {
                continue;
            }
            for (std::uint32_t c = 0; c < polygon.count; ++c) {
                const std::size_t corner = std::size_t{polygon.first} + c;
                if (corner >= data.corners.size() || CornerEdge(data.corners[corner]) >= data.edges.size()) {
                    continue;
                }
                const std::uint32_t vertex = data.CornerVertex(data.corners[corner]);
                if (positions != nullptr && vertex < positions->size()) {
                    box.Extend((*positions)[vertex]);
                }
            }
        }
        break;
    }
    return box;
}

// Nested scenes deeper than this are left out of the box, so that no scene, however it
// was built, can drive the nesting beyond the stack.
constexpr int kMaxNestedScenes = 64;

bool SceneBox(Scene& scene, bool includeHidden, int selectedOnly, int byMaterial, int depth)
{
    Box& bounds = scene.bounds;
    bounds.Clear();
    bool found = false;
    for (Item* entry : scene.components) {
        if (entry == nullptr || (!includeHidden && !entry->IsVisible()) ||
            !Item::IsKind(Locator::StaticClassInfo(), entry)) {
            continue;
        }
        Box box;
        if (Item::IsKind(Scene::StaticClassInfo(), entry)) {
            auto* nested = static_cast<Scene*>(entry);
            const bool onlySelected = selectedOnly == 1 && !nested->IsSelected();
            if (depth >= kMaxNestedScenes ||
                !SceneBox(*nested, includeHidden, onlySelected ? 1 : 0, onlySelected ? byMaterial : 0, depth + 1)) {
                continue;
            }
            box = nested->bounds;  // a nested scene's box is taken as it is
        } else {
            const auto& locator = *static_cast<const Locator*>(entry);
            if (selectedOnly == 1 && byMaterial == 1) {
                box = MaterialSelectionBox(locator);
            } else if (selectedOnly == 1 && !locator.IsSelected()) {
                continue;
            } else {
                box = GeometryBox(locator);
            }
            if (!box.IsEmpty()) {
                tvect::TransformBox(locator.WorldMatrix(), box.min, box.max);
            }
        }
        if (!box.IsEmpty()) {
            found = true;
            bounds.Merge(box);
        }
    }
    return found;
}

}  // namespace

bool ItemX::ComputeBoundingBox(bool includeHidden, int selectedOnly, int byMaterial)
{
    if (!IsKind(Scene::StaticClassInfo(), this)) {
        return false;
    }
    return SceneBox(*static_cast<Scene*>(this), includeHidden, selectedOnly, byMaterial, 0);
}

}  // namespace t3d
