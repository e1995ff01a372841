// The mesh widget's registration: its display set, ids, pass flags, part lists, selection
// and hover state and the frame's statistics, and the visibility test that culls it.
#include "view/MeshWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Drawing statistics of the view, by index.
enum DrawStat : size_t {
    // The values index the view's drawStats, so reordering them moves the figures to other cells.
    // Register only adds to these cells and never clears them.
    kStatVisibleTriangles = 0,
    kStatDrawnTriangles = 1,
    kStatSelectedTriangles = 2,
    kStatSceneTriangles = 3,
    kStatVertices = 4,
    kStatDisplayVertices = 5,
    kStatEdges = 6,
    kStatPolygons = 7,
};

bool AllVisible(const t3d::Locator* placement)
{
    const t3d::ItemX* current = placement;
    while (current) {
        if (!current->IsVisible()) return false;
        current = current->FindLinkedLocator("parent");
    }
    return true;
}

// The set is the item's own mesh data element for element: its selection can go back.
bool SetMapsToMesh(const te3d::DisplayBufferSet& set, const t3d::MeshData& data)
{
    // Only the part mode and the three element counts are compared, not the elements themselves.
    return set.partMode == te3d::partNormal && set.data.vertices.size() == data.vertices.size() &&
           set.data.edges.size() == data.edges.size() && set.data.polygons.size() == data.polygons.size();
}

}  // namespace

uint32_t BlockElementCount(uint32_t byteSize, uint32_t elementSize, uint32_t claimed)
{
    if (elementSize == 0) return 0;
    // A trailing partial element is dropped: 100 bytes of 12-byte elements hold 8, even when 10
    // are claimed; with 5 claimed the result is 5.
    return std::min(byteSize / elementSize, claimed);
}

bool IsSelectedInParentChain(const t3d::Item* item, bool includeScene)
{
    while (item) {
        // Tested before IsSelected, so a selected scene does not count as a selected ancestor
        // unless includeScene is set.
        if (!includeScene && t3d::Item::IsKind(t3d::Scene::StaticClassInfo(), item)) return false;
        if (item->IsSelected()) return true;
        // Only an ItemX has a parent link to follow, so the cast below depends on this check.
        if (!t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item)) return false;
        item = static_cast<const t3d::ItemX*>(item)->FindLinkedLocator("parent");
    }
    return false;
}

Widget_Mesh::Widget_Mesh(te3d::Mesh* item, t3d::Locator* placement) : mesh(item), locator(placement)
{
    interactive = true;
}

// The owner is cast unchecked: a registry holding this widget must belong to a TVView. Without a
// registry the result is null, which callers test.
TVView* Widget_Mesh::View() const { return registry ? static_cast<TVView*>(registry->ownerView) : nullptr; }

te3d::Material* Widget_Mesh::PartMaterial(uint32_t part) const
{
    if (!mesh || part >= mesh->parts.size() || !mesh->parts[part]) return nullptr;
    const t3d::SrcSlot* slot = mesh->parts[part]->FindSrcSlot("Material");
    if (!slot) return nullptr;
    t3d::ItemX* linked = slot->LinkedItem(0);
    if (!t3d::Item::IsKind(te3d::Material::StaticClassInfo(), linked)) return nullptr;
    return static_cast<te3d::Material*>(linked);
}

tvect::Transformf Widget_Mesh::FloatPlacement() const
{
    // The world matrix is composed in double and narrowed only afterwards, so rounding does not
    // build up along the parent chain.
    const tvect::Transform<double> world = locator ? locator->WorldMatrix() : tvect::Transform<double>{};
    tvect::Transformf out;
    for (int i = 0; i < 9; ++i) out.m.m[i] = static_cast<float>(world.m.m[i]);
    out.t = {static_cast<float>(world.t.x), static_cast<float>(world.t.y), static_cast<float>(world.t.z)};
    return out;
}

bool Widget_Mesh::IsVisibleIn(const float target[4]) const
{
    const TVView* view = View();
    if (!view || !displaySet || !locator) return false;
    t3d::Box box;
    if (!displaySet->data.GetBounds(box) || box.IsEmpty()) return false;
    tvect::V3<double> low = box.min, high = box.max;
    tvect::TransformBox(locator->WorldMatrix(), low, high);
    if (low.x == std::numeric_limits<double>::infinity()) return false;
    // The screen rectangle around the eight projected corners.
    float left = std::numeric_limits<float>::infinity(), top = left;
    float right = -left, bottom = -left;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks low or high on one axis: corner 5 (binary 101) is
        // high x, low y, high z.
        const tvect::V3<float> world{static_cast<float>(corner & 1 ? high.x : low.x),
                                     static_cast<float>(corner & 2 ? high.y : low.y),
                                     static_cast<float>(corner & 4 ? high.z : low.z)};
        const tvect::V3<float> q = view->viewTransform.Apply(world);
        const float k = q.z * view->pixels.pixelFactor;
        // A corner at zero depth has no projection and is left out. If every corner is, the
        // rectangle keeps its inverted infinite bounds and the test below rejects it.
        if (k == 0.0f) continue;
        // With q (1, 0.5, -2), a pixelFactor of -0.01 and half sizes 400 and 300, k is 0.02 and
        // the pixel is (450, 275). y is subtracted because pixel rows run downwards.
        const float x = q.x / k + view->pixels.halfWidth, y = view->pixels.halfHeight - q.y / k;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // The target is left, top, right, bottom; a box that only touches its border still counts as
    // visible.
    if (left > target[2] || top > target[3] || right < target[0] || bottom < target[1]) return false;
    tvect::V3<float> cameraLow{static_cast<float>(low.x), static_cast<float>(low.y), static_cast<float>(low.z)};
    tvect::V3<float> cameraHigh{static_cast<float>(high.x), static_cast<float>(high.y), static_cast<float>(high.z)};
    tvect::TransformBox(view->viewTransform, cameraLow, cameraHigh);
    // The camera looks down negative z, so -cameraLow.z is the depth of the farthest side. With a
    // near plane of 0.1, a low z of -5 passes and a low z of 2 is culled.
    return !(view->nearPlane > -cameraLow.z);
}

void Widget_Mesh::Register()
{
    TVView* view = View();
    if (!view || !mesh) return;
    const ViewEditorSettings& editor = EditorViewSettings();
    // The conditional yields a copy whose life the reference extends to the end of Register; a
    // view without a frame mode gets the default one.
    const ViewDisplayMode& mode = view->frameDisplayMode ? *view->frameDisplayMode : ViewDisplayMode{};
    uint32_t* stats = view->drawStats;

    displaySet = mesh->GetDisplayBufferSet(mode.useDetailLevel ? editor.detailLevel : 0);
    // Counted before the early returns, so hidden meshes are part of the scene total.
    stats[kStatSceneTriangles] += mesh->data.triangleCount;
    if (!AllVisible(locator) || !displaySet) return;
    te3d::DisplayBufferSet& set = *displaySet;
    // Must run before the vertex block is measured below, since the id count comes from that
    // block.
    if (!set.vertexBlock.buffer || set.rebuildDisplay) mesh->BuildDisplayBuffers(view->device->gpu, set);
    elementsMapToMesh = SetMapsToMesh(set, mesh->data);

    const uint32_t displayVertices =
        BlockElementCount(set.vertexBlock.byteSize, set.vertexBlock.elementSize, set.vertexBlock.usedCount);
    // These totals precede the culling, so they include meshes outside the view; the visible
    // triangles are added only after it.
    stats[kStatDrawnTriangles] += set.data.triangleCount;
    stats[kStatVertices] += set.data.vertexCount;
    stats[kStatEdges] += set.data.edgeCount;
    stats[kStatPolygons] += set.data.polygonCount;
    stats[kStatDisplayVertices] += displayVertices;
    if (locator->IsSelected()) stats[kStatSelectedTriangles] += set.data.triangleCount;

    const float wholeView[4] = {0.0f, 0.0f, view->width, view->height};
    if (!IsVisibleIn(wholeView)) return;

    opaqueParts.clear();
    transparentParts.clear();
    for (uint32_t i = 0; i < mesh->parts.size(); ++i) {
        const te3d::Material* material = PartMaterial(i);
        (material && material->transparentFactor != 0.0f ? transparentParts : opaqueParts).push_back(i);
    }
    // Set ahead of the picking branch, so a picking frame and a normal frame ask for the same
    // number of ids.
    idCount = displayVertices;

    if (registry->pickingPass) {
        // Picking needs only the solid pass, and only for meshes that meet the rectangle read
        // back. Returning here leaves the selection and hover state of the last normal frame
        // untouched.
        if (IsVisibleIn(view->readRect)) passFlags |= PassFlag(kPassSolid);
        return;
    }
    stats[kStatVisibleTriangles] += set.data.triangleCount;

    isSelected = isSelectedByAncestor = isHovered = false;
    frameSelectionMode = editor.selectionMode;
    if (frameSelectionMode < 2 && mode.showSelection) {
        if (frameSelectionMode == 0) {
            if (locator->IsSelected()) {
                isSelected = true;
            } else {
                // A selected owner suppresses the ancestor highlight. The locator itself is known
                // to be unselected here, so a hit in the walk can only come from something above
                // it.
                const t3d::ItemX* owner = locator->GetOwner();
                if (!owner || !owner->IsSelected())
                    isSelected = isSelectedByAncestor = IsSelectedInParentChain(locator, false);
            }
        } else {
            for (uint32_t i = 0; i < mesh->parts.size() && !isSelected; ++i) {
                const te3d::Material* material = PartMaterial(i);
                isSelected = material && material->IsSelected();
            }
        }
    }
    if (mode.showHover) {
        if (frameSelectionMode == 1) {
            tgl::Widget* hovered = registry->GetHoveredWidget();
            const te3d::Material* hoveredMaterial = hovered ? hovered->HoveredMaterial() : nullptr;
            // Material mode compares materials, not widgets, so every registered mesh using the
            // hovered material lights up, not just the one under the pointer.
            for (uint32_t i = 0; i < mesh->parts.size() && hoveredMaterial && !isHovered; ++i)
                isHovered = PartMaterial(i) == hoveredMaterial;
        } else if (frameSelectionMode < 2 || !locator->IsSelected()) {
            isHovered = IsHovered();
        }
    }

    // Clamped first, because a negative value would turn into a huge unsigned one.
    glDisplay = static_cast<uint32_t>(std::max<int16_t>(mesh->GLDisplay, 0));
    if (!mode.drawWire) glDisplay = 0;
    const uint32_t wire = glDisplay;
    // Only a pure wire mesh skips its surfaces. With GLDisplay 1 and a mode that draws no wire,
    // glDisplay is 0 and the solid passes are flagged, so the mesh does not vanish.
    if (!(mode.drawWire && mesh->GLDisplay == 1)) {
        if (!opaqueParts.empty()) passFlags |= PassFlag(kPassSolid);
        if (!transparentParts.empty()) passFlags |= PassFlag(kPassTransparent);
    }
    if (mode.drawEdges) passFlags |= PassFlag(kPassEdges);
    if ((frameSelectionMode == 1 && isSelected) || isHovered) passFlags |= PassFlag(kPassEdgesOnTop);
    const bool acEdges = view->page && view->page->showACEdges;
    // The page's showACEdges and a selected mesh in an element mode bring in the wire pass even
    // when the display mode draws no wire.
    if (wire != 0 || acEdges || (frameSelectionMode > 1 && locator->IsSelected())) passFlags |= PassFlag(kPassWire);
    if (frameSelectionMode == 2 && locator->IsSelected()) passFlags |= PassFlag(kPassPoints);
    // The bounding box depends on the mode's wire setting; the two kinds of normals do not.
    if ((mesh->showBoundingBox && mode.drawWire) || mesh->showNormals_pvs || mesh->showNormals_faces)
        passFlags |= PassFlag(kPassGuides3D);
}

}  // namespace tegl
