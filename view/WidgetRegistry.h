// tegl::WidgetRegistry: the per-view list of the frame's widgets. Registration order is
// draw order is id order: every frame the view empties it and registers its widgets again,
// each taking a block of picking ids and the passes it draws in. The id read under the
// cursor names the hovered widget through the blocks; the registry caches the hover
// questions of the current pick and routes presses, clicks and drags to that widget.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "view/Widget.h"

namespace tgl {
class TVView;
}

namespace tegl {

struct AnimationTrack;

// Pass numbers (`mode`) and their pass flags: flag = 1 << mode.
enum WidgetPass : uint32_t {
    kPassSolid = 1,
    kPassTransparent = 2,
    kPassWire = 3,
    kPassEdges = 4,
    kPassEdgesOnTop = 5,
    kPassPoints = 6,
    kPassGuides3D = 7,
    kPassGrid = 8,
    kPassOverlay = 9,
    kPassFree = 10,
};
constexpr uint32_t PassFlag(uint32_t mode) { return 1u << mode; }

constexpr uint32_t kNoReading = 0xFFFFFFFFu;  // hoverId when no reading was made

// Scene bounds beyond the scene's own box that widgets draw in; empty = min above max.
struct ExtraBounds {
    float min[3] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity()};
    float max[3] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()};
};

class WidgetRegistry {
public:
    // The owning view picks through its registry before its first frame.
    explicit WidgetRegistry(tgl::TVView* owner = nullptr) : ownerView(owner) {}

    // The frame's start: the list emptied, ids from 1 again. A normal frame also forgets the
    // frame requests and the cursor; a picking frame, or one while the pointer is not over
    // the view, forgets the reading under the cursor. `page` is the view's page, the sender
    // of the events its widgets post.
    void StartFrame(tgl::TVView* view, void* page, uint64_t frameTimeNanoseconds, bool picking, bool pointerOverView);
    // Registers one widget, or from inside a parent's Register one of its children.
    void Add(tgl::Widget& widget);
    // The pass runs only when a listed widget asked for it.
    bool RunsPass(uint32_t passMode) const { return (passFlagUnion & PassFlag(passMode)) != 0; }
    // Calls Draw of every listed widget of the pass, with `mode` set to it and `passState` 0.
    void DrawPass(uint32_t passMode);

    // Picks under a view-pixel position through the view's picking read-back and refreshes
    // the hover state.
    void PickAt(const float position[2], float radius);
    // Forgets the reading and every cached hover answer (the view's events 1 to 3).
    void ResetHover();
    tgl::Widget* GetHoveredWidget();
    uint32_t HoveredVertex();
    uint32_t HoveredEdge();
    uint32_t HoveredPolygon();
    // The hovered widget's material slot (kNoElement when none), the material in it and the
    // item it belongs to, each asked once per pick.
    uint32_t HoveredMaterialSlot();
    te3d::Material* HoveredMaterial();
    t3d::Item* HoveredItem();
    // The hovered widget's 3D point under the cursor, asked once per pick; no hit without one.
    PickHit HoveredHitPoint();
    // The hovered widget's OnMouseDown, OnClick or OnDrag, found afresh; false without one.
    bool DispatchMouseDown();
    bool DispatchClick();
    bool DispatchDrag();
    // The widget whose id block holds hoverId when it accepts the reading, or null.
    tgl::Widget* FindHovered() const;

    // Advances a track to the frame's clock; asks for another frame while it moves.
    void AdvanceAnimation(AnimationTrack& track, bool startIfIdle, bool restartNow, bool evenWhenPicking);

    std::vector<tgl::Widget*> widgets;  // the frame's listed widgets, not owned
    // Every widget registered this frame, listed or not, parents before their children:
    // the order the frame asked its widgets in.
    std::vector<const tgl::Widget*> registered;
    uint32_t nextPickId = 1;
    uint32_t cursorKind = 0;  // an index of the view window's cursor table

    // The hover cache of the current pick; the flags below say which entries hold answers.
    tgl::Widget* hovered = nullptr;
    uint32_t hoveredPolygon = kNoElement;
    PickHit hitPoint;
    uint32_t hoveredMaterialSlot = kNoElement;
    te3d::Material* hoveredMaterial = nullptr;
    t3d::Item* hoveredItem = nullptr;
    uint32_t hoveredVertex = kNoElement;
    float hoveredVertexDistance = 0.0f;
    uint32_t hoveredEdge = kNoElement;
    float hoveredEdgeDistance = 0.0f;
    bool hoveredValid = false;
    bool hoveredVertexValid = false;
    bool hoveredEdgeValid = false;
    bool hoveredPolygonValid = false;
    bool hitPointValid = false;
    bool hoveredMaterialSlotValid = false;
    bool hoveredMaterialValid = false;
    bool hoveredItemValid = false;

    uint32_t hoverId = kNoReading;  // 0: background under the cursor
    float cursorPos[2] = {0.0f, 0.0f};
    float hitPos[2] = {0.0f, 0.0f};
    bool hitExact = false;

    tgl::TVView* ownerView = nullptr;
    void* page = nullptr;    // the owning view's page, sender of posted events; not owned
    uint64_t frameTime = 0;  // monotonic nanoseconds at the start of the frame's registration
    float animationFrameRate = 50.0f;
    uint32_t animationRequests = 0;
    uint32_t mode = 0;
    uint32_t passState = 0;
    uint32_t passFlagUnion = 0;
    bool pickingPass = false;
    ExtraBounds extraBounds;

private:
    void ClearHoverCache();
};

// The monotonic clock of frame times, in nanoseconds.
uint64_t MonotonicNanoseconds();

}  // namespace tegl
