// The mesh widget: one placement of a mesh, the mesh as one of its locators places it. It
// takes one picking id per display vertex of the mesh's display set, draws the parts in the
// solid, transparent, wire, edge, outline and point passes, and turns the id under the
// cursor back into the hovered polygon, vertex and edge, which clicks and drags select.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Transform.h"
#include "view/Widget.h"

namespace t3d {
class Item;
class Locator;
class MeshData;
struct MeshPolygon;
}  // namespace t3d
namespace te3d {
class Material;
class Mesh;
struct DisplayBufferSet;
}  // namespace te3d

namespace tegl {

class TVulkan;
class TVView;

// Bits of the MaterialInfo flags the solid passes push per part.
enum MaterialInfoFlag : uint32_t {
    kMaterialSelected = 1u << 0,
    kMaterialSelectedByAncestor = 1u << 1,
    kMaterialHovered = 1u << 2,
    kMaterialElementHover = 1u << 3,
    kMaterialTextured = 1u << 4,
    kMaterialOneChannelTexture = 1u << 5,
    kMaterialDoubleSided = 1u << 6,
};

// Stencil write masks of the solid passes and compare masks of the outline pass.
constexpr uint32_t kStencilHovered = 0xFF;
constexpr uint32_t kStencilSelected = 0x0F;
// The middle click's camera flight.
constexpr float kFlightSeconds = 0.3f;
// What the log says when a click in an element mode falls on a reduced display copy.
constexpr const char* kReducedCopyNotice =
    "This mesh's vertices, edges and polygons cannot be selected here: the view shows a reduced copy of it "
    "(show the full detail to select them)";

class Widget_Mesh : public Widget {
public:
    Widget_Mesh(te3d::Mesh* item, t3d::Locator* placement);

    void Register() override;
    void Draw() override;
    void DrawThumbnail(int32_t kind, void* thumbnailTarget) override;
    bool OnClick() override;
    bool OnDrag() override;
    uint32_t HoveredVertex(float* distance) override;
    uint32_t HoveredEdge(float* distance) override;
    uint32_t HoveredPolygon() override;
    PickHit HitPoint() override;
    uint32_t HoveredMaterialSlot() override;
    te3d::Material* HoveredMaterial() override;
    t3d::Item* HoveredItem() override;

    // The placement (item and element modes) or the hovered part's material (material mode)
    // selected or deselected; `state` -1 is decided by this step.
    void SelectHoveredItem(int* state, bool click);
    // The hovered vertex, edge or polygon selected or deselected (modes 2 to 4).
    void SelectHoveredElement(int* state, bool click);

    // The material linked to the part's "Material" slot, or null.
    te3d::Material* PartMaterial(uint32_t part) const;
    // The placement's world transform as the drawing code uses it.
    tvect::Transformf FloatPlacement() const;
    // The view's pixel of a point of the display set's mesh data.
    bool ProjectVertex(uint32_t vertex, float pixel[2]) const;

    te3d::Mesh* mesh;       // not owned
    t3d::Locator* locator;  // not owned
    std::vector<uint32_t> opaqueParts;
    std::vector<uint32_t> transparentParts;
    te3d::DisplayBufferSet* displaySet = nullptr;  // null while hidden at the detail level; not owned
    bool isSelected = false;
    bool isSelectedByAncestor = false;
    bool isHovered = false;
    int16_t frameSelectionMode = 0;  // 0 item, 1 material, 2 vertex, 3 edge, 4 polygon
    uint32_t glDisplay = 0;          // 0 solid, 1 wire, 2 solid and wire; 0 when the mode draws no wire
    // Element modes select in the mesh item's own data only when the display set is its
    // unreduced copy; a reduced set keeps no way back to the item's elements.
    bool elementsMapToMesh = false;

private:
    TVView* View() const;
    bool IsVisibleIn(const float target[4]) const;
    void DrawPicking();
    void DrawSolidParts(const std::vector<uint32_t>& list);
    // The hovered vertex, edge or polygon appended to the view's element overlay.
    void ListHoveredElement();
    void DrawWire();
    void DrawEdges();
    void DrawOutline();
    void DrawPoints();
    void DrawGuides();
    void DrawBoundingBox(TVulkan& painter);
    void DrawNormals(TVulkan& painter);
};

// The area-weighted centre of a polygon (its normal computed first when unset).
tvect::V3<double> PolygonCentroid(t3d::MeshData& data, t3d::MeshPolygon& polygon);

// True when the item or a locator above it is selected; a scene ends the walk unselected
// unless includeScene is set.
bool IsSelectedInParentChain(const t3d::Item* item, bool includeScene);

// The number of elements a block holds: its bytes over its element size, never more than it
// claims.
uint32_t BlockElementCount(uint32_t byteSize, uint32_t elementSize, uint32_t claimed);

}  // namespace tegl
