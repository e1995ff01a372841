// The mesh widget's answers to the hover questions, from the display vertex under the
// cursor to polygon, hit point, vertex and edge, and its selection by clicks and drags.
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Intersect.h"
#include "foundation/Mutex.h"
#include "foundation/UserInterface.h"
#include "import/MessageLog.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "view/MeshWidget.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

constexpr double kTriangulationTolerance = 1e-5;
// The edge test measures between pixel positions, so this reach is in pixels.
constexpr float kEdgeReach = 100.0f;

// Tests the lowest bit only, so other modifiers held at the same time do not matter.
bool ShiftHeld(const TVView& view) { return (view.mouse.modifiers & 1) != 0; }

// A line of the global log, which the view's log panel shows.
void LogWarning(const char* text)
{
    // The lock lasts to the end of the function and so covers the write to the shared log.
    tutil::ScopedLock lock(MessageLog::GlobalMutex());
    MessageLog::Global().Add(logWarning, text, logTextOnly);
}

// A vertex without a position yields the origin, so callers need no failure path of their own.
tvect::V3<double> PositionOf(const t3d::MeshData& data, uint32_t vertex)
{
    if (!data.positionMap || vertex >= data.positionMap->values.size()) return {};
    return data.positionMap->values[vertex];
}

}  // namespace

// Places the vertex in the world in double, takes it through the view transform in float and
// divides by depth. With q = (2, 1, 4), a pixelFactor of 0.01 and half sizes 400 and 300, k is
// 0.04 and the pixel is (450, 275).
bool Widget_Mesh::ProjectVertex(uint32_t vertex, float pixel[2]) const
{
    const TVView* view = View();
    if (!view || !displaySet || !locator) return false;
    const tvect::V3<double> world = locator->WorldMatrix().Apply(PositionOf(displaySet->data, vertex));
    const tvect::V3<float> q = view->viewTransform.Apply(
        {static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)});
    const float k = q.z * view->pixels.pixelFactor;
    // At depth 0 the division has no result; false is returned and pixel is left as it was.
    if (k == 0.0f) return false;
    pixel[0] = q.x / k + view->pixels.halfWidth;
    // Pixel rows count downwards while y in the view points up, hence the subtraction.
    pixel[1] = view->pixels.halfHeight - q.y / k;
    return true;
}

// Goes from the picked id to a vertex, from there over its edges to the polygons around it, and
// chooses the triangle nearest at the cursor. The hit point is stored on the way. The early
// returns store neither the point nor its valid flag.
uint32_t Widget_Mesh::HoveredPolygon()
{
    TVView* view = View();
    if (!view || !displaySet || !locator) return kNoElement;
    const uint32_t h = registry->hoverId;
    // Id 0 and kNoReading name no vertex, and an id below firstId is not one of this widget's. The
    // last test also keeps the unsigned subtraction below from wrapping.
    if (h == 0 || h == kNoReading || h < firstId) return kNoElement;
    t3d::MeshData& data = displaySet->data;
    uint32_t v = h - firstId;
    // Display vertices past vertexCount are duplicates, and duplicateMap leads back to the vertex
    // each one came from. With firstId 100, 8 vertices and id 110, v is 10 and duplicateMap[2]
    // gives the real vertex.
    if (v >= data.vertexCount) {
        const uint32_t k = v - data.vertexCount;
        if (k >= displaySet->duplicateMap.size()) return kNoElement;
        v = displaySet->duplicateMap[k];
    }
    if (v >= data.vertices.size()) return kNoElement;
    std::vector<uint32_t> candidates;
    const t3d::VertexLinks& links = data.vertices[v];
    for (uint32_t i = 0; i < links.count; ++i) {
        const uint32_t e = links.list[i];
        if (e >= data.edges.size()) continue;
        // A side of an edge without a polygon falls out by the range test. The search drops
        // repeats, as two edges at the same vertex often share a polygon and it would be
        // triangulated twice.
        for (const uint32_t p : {data.edges[e].poly0, data.edges[e].poly1})
            if (p < data.polygons.size() && std::find(candidates.begin(), candidates.end(), p) == candidates.end())
                candidates.push_back(p);
    }
    const tvect::Transform<double> world = locator->WorldMatrix();
    std::vector<uint32_t> triangles;
    // Of the triangles around the vertex that cover the pixel, the nearest is the one seen:
    // the first found may be a face behind it, or one seen edge-on along its border.
    uint32_t best = kNoElement;
    // Starting at infinity lets the first triangle with a finite depth win.
    float nearest = std::numeric_limits<float>::infinity();
    tvect::V3<double> bestHit;
    for (const uint32_t p : candidates) {
        t3d::MeshPolygon& polygon = data.polygons[p];
        triangles.clear();
        data.TriangulatePolygon(polygon, kTriangulationTolerance, triangles);
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            tvect::V3<double> corners[3];
            for (int c = 0; c < 3; ++c) {
                const uint32_t corner = polygon.first + triangles[t + c];
                if (corner >= data.corners.size()) continue;
                // Corners are placed in the world before the snap, so the stored hit point is in
                // world coordinates as well.
                corners[c] = world.Apply(PositionOf(data, data.CornerVertex(data.corners[corner])));
            }
            tvect::V3<double> hit;
            float depth = 0.0f;
            // Written as a negation so that a depth that is not a number is refused too. At equal
            // depth the triangle found first stays.
            if (!view->SnapToTriangle(registry->hitPos, corners, hit, &depth) || !(depth < nearest)) continue;
            nearest = depth;
            best = p;
            bestHit = hit;
        }
    }
    // A miss is stored as a zero point and still marked valid below: the question has been
    // answered even when no triangle covers the pixel.
    registry->hitPoint = best == kNoElement ? PickHit{0.0, 0.0, 0.0} : PickHit{bestHit.x, bestHit.y, bestHit.z};
    registry->hitPointValid = true;
    return best;
}

// The polygon is asked for first because finding it is what fills registry->hitPoint.
PickHit Widget_Mesh::HitPoint()
{
    if (registry->HoveredPolygon() == kNoElement) return {};
    return registry->hitPoint;
}

// The slot is the polygon's group, and it serves as the part number for PartMaterial. A negative
// group means no material and must not be cast to an unsigned number.
uint32_t Widget_Mesh::HoveredMaterialSlot()
{
    const uint32_t p = registry->HoveredPolygon();
    if (p == kNoElement || !displaySet || p >= displaySet->data.polygons.size()) return kNoElement;
    const int16_t group = displaySet->data.polygons[p].group;
    return group < 0 ? kNoElement : static_cast<uint32_t>(group);
}

te3d::Material* Widget_Mesh::HoveredMaterial()
{
    const uint32_t slot = HoveredMaterialSlot();
    return slot == kNoElement ? nullptr : PartMaterial(slot);
}

t3d::Item* Widget_Mesh::HoveredItem() { return registry->HoveredPolygon() == kNoElement ? nullptr : mesh; }

// Measures in pixels and only among the corners of the hovered polygon. distance is written only
// when a vertex is found, so a caller must not read it after kNoElement.
uint32_t Widget_Mesh::HoveredVertex(float* distance)
{
    const uint32_t p = registry->HoveredPolygon();
    if (p == kNoElement || !displaySet) return kNoElement;
    const TVView& view = *View();
    const t3d::MeshData& data = displaySet->data;
    const t3d::MeshPolygon& polygon = data.polygons[p];
    // Half a pixel is added to measure from the centre of the pixel: cursor 10 becomes 10.5.
    const tvect::V2<float> pos{view.mouse.currentPosition[0] + 0.5f, view.mouse.currentPosition[1] + 0.5f};
    uint32_t best = kNoElement;
    float nearest = 0.0f;
    for (uint32_t k = 0; k < polygon.count && polygon.first + k < data.corners.size(); ++k) {
        const uint32_t vertex = data.CornerVertex(data.corners[polygon.first + k]);
        float pixel[2];
        if (!ProjectVertex(vertex, pixel)) continue;
        const float d = (tvect::V2<float>{pixel[0], pixel[1]} - pos).Length();
        if (best == kNoElement || d < nearest) {
            best = vertex;
            nearest = d;
        }
    }
    if (best != kNoElement && distance) *distance = nearest;
    return best;
}

// Finds the side of the hovered polygon nearest to the cursor in pixels, then reads the mesh edge
// from the corner where that side starts. As with HoveredVertex, distance is written only on
// success.
uint32_t Widget_Mesh::HoveredEdge(float* distance)
{
    const uint32_t p = registry->HoveredPolygon();
    if (p == kNoElement || !displaySet) return kNoElement;
    const TVView& view = *View();
    const t3d::MeshData& data = displaySet->data;
    const t3d::MeshPolygon& polygon = data.polygons[p];
    // Checked for the whole polygon at once, since the loop below starts from the last corner. A
    // count of 0 would make count - 1 wrap.
    if (polygon.count == 0 || polygon.first + polygon.count > data.corners.size()) return kNoElement;
    const tvect::V2<float> pos{view.mouse.currentPosition[0] + 0.5f, view.mouse.currentPosition[1] + 0.5f};
    auto pixelOf = [&](uint32_t k) {
        float pixel[2] = {0.0f, 0.0f};
        ProjectVertex(data.CornerVertex(data.corners[polygon.first + k]), pixel);
        return tvect::V2<float>{pixel[0], pixel[1]};
    };
    float nearest = 1e9f;
    uint32_t best = kNoElement;
    // Starting from the last corner makes the first step the closing side of the polygon.
    tvect::V2<float> prev = pixelOf(polygon.count - 1);
    for (uint32_t k = 0; k < polygon.count; ++k) {
        const tvect::V2<float> cur = pixelOf(k);
        float d = 0.0f, t = 0.0f;
        if (tgeom::DistanceToSegment(pos, prev, cur, kEdgeReach, d, t) && d < nearest) {
            nearest = d;
            best = k;
        }
        prev = cur;
    }
    if (best == kNoElement) return kNoElement;
    if (distance) *distance = nearest;
    // best is the corner where the side ends, and the edge is stored with the corner where it
    // starts. In a polygon of four, best 2 gives corner 1 and best 0 gives corner 3.
    const uint32_t c = best == 0 ? polygon.count - 1 : best - 1;
    return t3d::CornerEdge(data.corners[polygon.first + c]);
}

// Button 2 flies the camera to the point under the cursor; other buttons select. Returns true in
// every case, even when nothing was hit.
bool Widget_Mesh::OnClick()
{
    TVView& view = *View();
    if (view.mouse.button == 2) {
        const PickHit hit = HitPoint();
        if (!hit.IsHit() || !view.camera) return true;
        const tvect::V3<float> target{static_cast<float>(hit.x), static_cast<float>(hit.y), static_cast<float>(hit.z)};
        view.camera->target = target;
        const float centre[2] = {view.width / 2.0f, view.height / 2.0f};
        tvect::Transformf delta;
        view.NavigationDelta(delta, view.mouse.pressPosition, centre, 2);
        // Copied after the new target is set. The flight then runs from the present camera to this
        // copy, whose transform includes the movement from the press position to the middle of the
        // view.
        tgl::ViewCamera aim = *view.camera;
        aim.mode = kCameraPerspective;
        aim.secondAngle = 3.14159265f / 4.0f;
        aim.transform = tvect::Transformf::Combine(view.camera->transform, delta);
        aim.target = target;
        aim.allowRotation = 1;
        aim.secondFlag = 0;
        const float noOffset[2] = {0.0f, 0.0f};
        view.animation.Start(*view.camera, aim, target, noOffset, kFlightSeconds, kFlightSeconds, 0);
        view.animation.active = 1;
        ++registry->animationRequests;
        return true;
    }
    // A fresh -1 for each click means that the click decides for itself whether to select or
    // deselect.
    int state = -1;
    // Elements are selected only inside a placement that is already selected. On any other one,
    // the click selects the placement first.
    if (locator && locator->IsSelected() && frameSelectionMode >= 2)
        SelectHoveredElement(&state, true);
    else
        SelectHoveredItem(&state, true);
    return true;
}

// Paints the selection while shift is held. Returns true only when elements are painted; painting
// items returns false.
bool Widget_Mesh::OnDrag()
{
    TVView& view = *View();
    if (!ShiftHeld(view)) return false;
    // A reference into the shared settings, so that what the first element decided holds for the
    // following drag events.
    int& paintAction = EditorViewSettings().paintAction;
    if (frameSelectionMode < 2 || view.mouse.button != 0) {
        SelectHoveredItem(&paintAction, false);
        return false;
    }
    if (!locator || !locator->IsSelected()) return false;
    SelectHoveredElement(&paintAction, false);
    return true;
}

// Selects the placement, or in mode 1 the hovered material. state holds -1 while undecided, 1 to
// select and 0 to deselect. A plain click selects this one alone, while shift or a drag toggles by
// the first target met.
void Widget_Mesh::SelectHoveredItem(int* state, bool click)
{
    const uint32_t p = registry->HoveredPolygon();
    if (p == kNoElement) return;
    t3d::ItemX* target = locator;
    if (frameSelectionMode == 1) target = PartMaterial(HoveredMaterialSlot());
    if (!target) return;
    TVView& view = *View();
    if (click && !ShiftHeld(view)) {
        *state = 1;
        t3d::Scene* scene = view.Device().activeScene.activeScene;
        if (scene) scene->DeselectAll();
    } else if (*state == -1) {
        *state = target->IsSelected() ? 0 : 1;
    }
    // Leaves when the target is already in the wanted state, so a drag resting on one item does
    // not post the event again and again.
    if ((*state == 1) == target->IsSelected()) return;
    target->SetSelected(*state == 1);
    tutil::PostEvent("item_selectionChanged", nullptr, nullptr, false, 0);
}

// Does for vertices, edges and polygons what SelectHoveredItem does for items, with the same
// meaning of state. The flag is kept both in the display copy and in the mesh, and the two must
// stay alike.
void Widget_Mesh::SelectHoveredElement(int* state, bool click)
{
    TVView& view = *View();
    view.redraw = 1;
    if (!displaySet || !mesh) return;
    // A reduced copy's element numbers are not the item's, and it keeps no way back to them:
    // nothing is selected there, and a click says why.
    if (!elementsMapToMesh) {
        if (click) LogWarning(kReducedCopyNotice);
        return;
    }
    uint32_t e = kNoElement;
    if (frameSelectionMode == 2) e = registry->HoveredVertex();
    if (frameSelectionMode == 3) e = registry->HoveredEdge();
    if (frameSelectionMode == 4) e = registry->HoveredPolygon();
    if (e == kNoElement) return;
    t3d::MeshData& shown = displaySet->data;
    t3d::MeshData& own = mesh->data;
    // Handles edges and polygons only. Vertex flags are 8 bits wide and cannot be reached through
    // this pointer, so isSet and write treat mode 2 apart.
    auto flagsOf = [&](t3d::MeshData& data, uint32_t i) -> uint32_t* {
        if (frameSelectionMode == 3) return i < data.edges.size() ? &data.edges[i].flags : nullptr;
        return i < data.polygons.size() ? &data.polygons[i].flags : nullptr;
    };
    auto isSet = [&](t3d::MeshData& data, uint32_t i) {
        if (frameSelectionMode == 2) return i < data.vertices.size() && (data.vertices[i].flags & t3d::kSelectedFlag);
        const uint32_t* flags = flagsOf(data, i);
        return flags && (*flags & t3d::kSelectedFlag);
    };
    auto write = [&](t3d::MeshData& data, uint32_t i, bool on) {
        if (frameSelectionMode == 2) {
            if (i >= data.vertices.size()) return;
            uint8_t& flags = data.vertices[i].flags;
            flags = on ? static_cast<uint8_t>(flags | t3d::kSelectedFlag)
                       : static_cast<uint8_t>(flags & ~t3d::kSelectedFlag);
            return;
        }
        uint32_t* flags = flagsOf(data, i);
        if (flags) *flags = on ? (*flags | t3d::kSelectedFlag) : (*flags & ~t3d::kSelectedFlag);
    };
    auto countOf = [&](const t3d::MeshData& data) -> size_t {
        return frameSelectionMode == 2 ? data.vertices.size()
                                       : (frameSelectionMode == 3 ? data.edges.size() : data.polygons.size());
    };
    if (click && !ShiftHeld(view)) {
        *state = 1;
        // A plain click first clears the flag on all elements of the current kind in both copies.
        // Selected elements of the other kinds keep theirs.
        for (t3d::MeshData* data : {&shown, &own})
            for (uint32_t i = 0; i < countOf(*data); ++i) write(*data, i, false);
    } else if (*state == -1) {
        *state = isSet(own, e) ? 0 : 1;
    }
    write(shown, e, *state == 1);
    write(own, e, *state == 1);
    // The buffers are not built here. The flags make the next draw do it: DrawPoints reads
    // rebuildPoints, and the wire, edge and outline passes read rebuildEdges.
    if (frameSelectionMode == 2) displaySet->rebuildPoints = true;
    if (frameSelectionMode == 3) displaySet->rebuildEdges = true;
    if (frameSelectionMode == 4) displaySet->rebuildDisplay = true;
}

}  // namespace tegl
