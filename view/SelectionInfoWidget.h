// tegl::Widget_SelectionInfo: the panel that lists what the active scene holds and the
// topology of the meshes of the selected locators in the editor's selection mode: per mesh
// its element counts and maps, or each selected vertex, edge or polygon. Everything is read
// from the scene while the panel draws; a frame lists a bounded number of lines, so that a
// large mesh with nothing selected (every element listed) cannot hold up the view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/UIPanel.h"

namespace t3d {
class MeshData;
class Scene;
}  // namespace t3d

namespace tegl {

// The lines a frame lists at most; what is left over is counted in a last line.
constexpr size_t kSelectionInfoLineLimit = 256;

struct InfoLine {
    std::string text;
    bool section = false;  // a larger step follows it
};

// A mesh of a selected locator, with the data the view shows for it (null when its detail
// part is hidden) and the locator's name. A mesh placed by two selected locators comes twice.
struct SelectionInfoMesh {
    t3d::MeshData* data = nullptr;
    std::string locator;
};

struct SceneInfoCounts {
    size_t locators = 0, meshes = 0, materials = 0, textures = 0;
};

SceneInfoCounts CountSceneItems(const t3d::Scene& scene);
// The meshes of the selected locators, in the order of the locators and of their links.
std::vector<SelectionInfoMesh> CollectSelectionInfoMeshes(const t3d::Scene& scene, int detailPart);

// The panel's lines for the selection mode (0 item, 2 vertex, 3 edge, 4 polygon; any other
// mode lists the scene's counts alone), at most `limit` of them and a last one that
// counts the lines left out.
std::vector<InfoLine> SelectionInfoLines(const SceneInfoCounts& counts, const std::vector<SelectionInfoMesh>& meshes,
                                         int16_t selectionMode, size_t limit);

// Whether the polygon runs the edge from its second vertex to its first (its first corner
// that names the edge decides); false when no corner names it.
bool IsEdgeReversedInPolygon(const t3d::MeshData& data, uint32_t polygon, uint32_t edge);
// False for an edge with one polygon; otherwise true when its two polygons run it in
// opposite directions.
bool IsEdgeFlowConsistent(const t3d::MeshData& data, uint32_t edge);

class Widget_SelectionInfo : public Widget_UIPanel {
public:
    Widget_SelectionInfo();

    void DrawContent(const OverlayRect& content) override;
    void UpdateTitle() override { title = "Selection Info"; }
};

}  // namespace tegl
