// tegl::TVViewWidgets: the widgets a view registers every frame. The fixed members live as
// long as the view; the mesh and camera widgets are made from the active scene when a
// frame first needs them and dropped when the scene changes.
#pragma once

#include <list>
#include <vector>

#include "foundation/Guid.h"
#include "view/CameraWidgets.h"
#include "view/DiagnosticWidgets.h"
#include "view/LogPanels.h"
#include "view/MeshWidget.h"
#include "view/SceneDimensionsWidget.h"
#include "view/SceneReferenceWidgets.h"
#include "view/SceneStatusWidgets.h"
#include "view/SchemaWidget.h"
#include "view/SelectionInfoWidget.h"
#include "view/SmallButtons.h"
#include "view/ToolTip.h"

namespace t3d {
class Camera;
class Item;
}  // namespace t3d
namespace te3d {
class Mesh;
}

namespace tegl {

struct TVViewWidgets {
    Widget_FloorBackground floorBackground;
    Widget_SceneDimensions sceneDimensions;
    Widget_Scene scene;
    Widget_Axis axis;
    Widget_Origin origin;
    Widget_Grid grid;
    Widget_LibName libName;
    Widget_SmallButtons smallButtons;
    Widget_DebugInfo debugInfo;
    Widget_TriangleInfo triangleInfo;
    Widget_TriangleScale triangleScale;
    Widget_Schema schema;
    Widget_SelectionInfo selectionInfo;
    Widget_PixelTest pixelTest;
    Widget_Log log;
    Widget_SceneNotVisible sceneNotVisible;
    Widget_SceneShadow sceneShadow;
    Widget_Cursor cursor;
    Widget_UIToolTip toolTip;
    // Lists whose elements keep their addresses: the registry holds them during a frame.
    std::list<Widget_Mesh> meshWidgets;
    std::list<Widget_Camera> cameraWidgets;
    bool meshesCollected = false;
    bool camerasCollected = false;
    // The device's active scene the lists were collected for: a scene closed and another
    // made active before the view heard of it must not leave widgets of the closed one.
    tutil::Guid collectedSceneId;

    // The view's events 2 and 3: the scene's widgets are made again by the next frame.
    void DropSceneWidgets();
};

// The meshes (cameras) among the item's components, depth first, descending only into
// components the item owns: a linked component belongs to another item.
void CollectMeshes(const t3d::Item* item, std::vector<te3d::Mesh*>& list);
void CollectCameras(const t3d::Item* item, std::vector<t3d::Camera*>& list);

}  // namespace tegl
