// What the view draws with: the display mode of the frame (which passes run and with which
// pipeline variants) and the editor's settings the frame reads. The shell fills the
// process-wide record from its display-mode table and preferences.
#pragma once

#include <cstdint>
#include <vector>

namespace t3d {
class Item;
}

namespace tegl {

struct ViewDisplayMode {
    bool drawSolid = true;
    bool drawWire = false;
    bool drawEdges = false;
    bool drawPoints = false;
    uint32_t solidVariant = 0;  // 0 to 4: the "Pipeline SOLID (Shaded)" variant
    uint32_t edgeVariant = 0;   // added to the first entry of the edge family
    bool showOverlays = true;
    int32_t backgroundKind = 1;  // 1 the 3D view colour, 2 the floor colour, other black
    uint8_t useDetailLevel = 2;
    bool showSelection = true;
    bool showHover = true;
    bool showElementHover = true;
};

// What a drag from the item list carries, as the view reads it: its kind (2: items from
// the item list) and the dragged items, the first one the dragged material. The shell owns
// the record and changes it under the device lock.
struct DraggedItems {
    int32_t kind = 0;
    std::vector<t3d::Item*> items;
};

// The solid variant of the mode that draws picking ids.
constexpr uint32_t kScanIdsSolidVariant = 3;

struct ViewEditorSettings {
    std::vector<ViewDisplayMode> displayModes;  // indexed by the page's displayOptions
    ViewDisplayMode scanIds{true, false, false, false, kScanIdsSolidVariant, 0, true, 0, 2};  // "ScanIds (Debug)"
    ViewDisplayMode floor{true, false, false, false, 0, 0, true, 2, 2};                       // "Floor"
    float colorOfSelection[3] = {1.0f, 0.5f, 0.0f};
    float colorOfSelectionChild[3] = {1.0f, 0.8f, 0.4f};
    float colorOfHighlight[3] = {0.2f, 0.6f, 1.0f};
    float colorOf3DViewBackground[3] = {0.9f, 0.9f, 0.9f};
    float colorOfFloorViewBackground[3] = {1.0f, 1.0f, 1.0f};
    float lightColor[3] = {175.0f / 255.0f, 175.0f / 255.0f, 175.0f / 255.0f};  // not a preference
    int32_t debugLevel = 0;     // the developer debug level: not 0 shows cameras and the shadow
    int16_t selectionMode = 0;  // 0 item, 1 material, 2 vertex, 3 edge, 4 polygon
    int16_t detailLevel = 0;    // the detail part the view shows when the mode uses detail levels
    float colorOfWire[3] = {0.0f, 0.0f, 0.0f};
    // The triangle budget of the preferences: the triangle counts turn red above it and the
    // performance indicator measures against it; 0 or below is no budget.
    int32_t triangleWarningAt = 100000;
    int32_t paintAction = -1;  // a Shift drag's decision: -1 undecided, 1 select, 0 deselect
    int32_t paintMode = 0;     // 1 while Shift holds the mesh selection's paint mode
    // The item list's drag-and-drop as the shell records it; none: nothing is dragged.
    const DraggedItems* dragged = nullptr;
};

// The process's record, with one default display mode until the shell fills it.
ViewEditorSettings& EditorViewSettings();
// The table's entry at the index, or its first entry for an index outside it; null for an
// empty table.
const ViewDisplayMode* DisplayModeAt(const ViewEditorSettings& settings, int32_t index);

}  // namespace tegl
