// The variables of the editor's 3D view page that a view reads while it draws. The page
// owns one record and binds its view to it; a view without a page of its own draws with
// the process-wide default record. The page reflects the record's members in their order
// here, which is the order its layout text saves them in: keep it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Mutex.h"

namespace tgl {
class Window;
}

namespace tegl {

// Values of viewCam.
enum ViewCameraPreset : int16_t {
    kCameraTop = 0,
    kCameraBottom = 1,
    kCameraFront = 2,
    kCameraBack = 3,
    kCameraLeft = 4,
    kCameraRight = 5,
    kCameraPerspective = 6,
    kCameraOrthographic = 7,
    kCameraFloor = 8,
};
constexpr int16_t kCameraPresetCount = 9;

struct ViewPage {
    int16_t viewCam = kCameraPerspective;
    int16_t displayOptions = 0;       // index into the display-mode table
    bool showModelInfo = true;        // the object name line in the top-left corner
    bool showGrid = true;             // the ground grid under the model
    bool showAxis = true;             // the axis gizmo in the bottom-left corner
    bool showTriangleInfo = false;    // the triangle counts in the bottom-right corner
    bool showSpeedIndicator = false;  // the gradient bar of the performance indicator
    uint8_t useCustomColorBackground = 0;
    // Kept, saved and offered by the options page; the view does not draw them yet.
    bool showVertexIdForSelected = false;
    std::string filterVertexIds;
    bool showEdgeIdForSelected = false;
    std::string filterEdgeIds;
    uint8_t useACSun = 0;      // light from the host's sun (SharedHostSun) instead of the camera
    bool showACEdges = false;  // the host's hard edges drawn over the meshes
    uint8_t isDoubleSidedShading = 0;
    uint8_t isSpecularDisabled = 0;
    int16_t AASamples = 0;           // an index of Widget_DebugInfo::SampleCountLabels
    int32_t debug_3DMultiDraw = 1;   // how many times the repeated passes run
    uint8_t debug_alwaysRedraw = 0;  // 1: every pointer move picks and redraws
    float customColorBackground[3] = {0.0f, 0.0f, 0.0f};
    // The switches of the small buttons row; the fifth, the log, is not saved.
    bool showDebugInfo = false;
    bool showNodes = false;
    bool showSelectionInfo = false;
    bool showPixelTest = false;
    bool showLog = false;
    // Test values the debug-level-4 pop-ups of the scene widget write.
    int16_t test_origoHighlightMode = 0;  // not 0: the origin marker can be hovered
    int16_t test_upVectorMode = 0;
    tgl::Window* window = nullptr;  // the page's view window, for its DPI scale
};

// The record of views that have no page of their own: made on first use, kept to the end
// of the process.
ViewPage& DefaultViewPage();

// The host's sun, shared by every view: azimuth and altitude in degrees, written by the 3D
// view pages' timer on the UI thread and read by the view threads, both under `lock`.
struct HostSun {
    tutil::Mutex lock;
    double azimuth = 0.0;
    double altitude = 0.0;
};
HostSun& SharedHostSun();

}  // namespace tegl
