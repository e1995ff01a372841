// Registration with id blocks, the block lookup, the hover cache and the dispatch.
#include "view/WidgetRegistry.h"

#include <chrono>

#include "vulkan/TVView.h"

namespace tegl {

// Rebuilds a view's widget list for each frame and answers which widget lies under the cursor.
// StartFrame empties the lists and restarts the ids at 1, Add gives each widget a block of
// consecutive ids, and DrawPass draws the listed widgets that asked for the pass. PickAt stores
// the id read at a position, and FindHovered turns it into a widget by summing block sizes in list
// order, so list order and id order have to agree. The hover questions keep their answers until
// the cache is cleared, while the dispatchers search the list again.
uint64_t MonotonicNanoseconds()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void WidgetRegistry::StartFrame(tgl::TVView* view, void* viewPage, uint64_t frameTimeNanoseconds, bool picking,
                                bool pointerOverView)
{
    widgets.clear();
    registered.clear();
    nextPickId = 1;
    passFlagUnion = 0;
    extraBounds = ExtraBounds{};
    ownerView = view;
    page = viewPage;
    frameTime = frameTimeNanoseconds;
    pickingPass = picking;
    // A picking frame leaves the animation requests and the cursor gathered by the last normal
    // frame untouched.
    if (!picking) {
        animationRequests = 0;
        cursorKind = 0;
    }
    if (picking || !pointerOverView) {
        hoverId = kNoReading;
        hitExact = false;
    }
}

void WidgetRegistry::Add(tgl::Widget& widget)
{
    registered.push_back(&widget);
    widget.registry = this;
    widget.passFlags = 0;
    widget.idCount = 0;
    widget.firstId = nextPickId;
    // An index rather than an iterator, because children inserted during Register can reallocate
    // the vector.
    const size_t position = widgets.size();
    // Children added here take ids from nextPickId, which does not hold the parent's yet.
    widget.Register();
    nextPickId += widget.idCount;
    // An unlisted widget keeps its ids counted.
    if (pickingPass ? widget.idCount == 0 : widget.passFlags == 0) return;
    passFlagUnion |= widget.passFlags;
    // The parent goes before its children and keeps its block; theirs move behind it.
    widgets.insert(widgets.begin() + static_cast<std::ptrdiff_t>(position), &widget);
    // With nextPickId at 5, a parent of 2 ids and a child of 3, the child first gets 5 to 7. The
    // shift by 2 moves it to 7 to 9, the parent keeps 5 and 6, and nextPickId ends at 10.
    for (size_t i = position + 1; i < widgets.size(); ++i) widgets[i]->firstId += widget.idCount;
}

void WidgetRegistry::DrawPass(uint32_t passMode)
{
    const uint32_t flag = PassFlag(passMode);
    mode = passMode;
    passState = 0;
    for (tgl::Widget* widget : widgets)
        if (widget->passFlags & flag) widget->Draw();
}

tgl::Widget* WidgetRegistry::FindHovered() const
{
    if (hoverId == 0 || hoverId == kNoReading) return nullptr;
    // 64 bits: a running end past the last id must not wrap.
    uint64_t end = 1;
    // Blocks of 2 and 3 ids give ends of 3 and 6, so id 4 passes the first and lands in the
    // second. A widget without ids leaves the end unchanged and cannot match. If the block's owner
    // refuses a near hit, the answer is null and no later widget is tried.
    for (tgl::Widget* widget : widgets) {
        end += widget->idCount;
        if (end > hoverId) return (widget->interactive || hitExact) ? widget : nullptr;
    }
    return nullptr;
}

void WidgetRegistry::ClearHoverCache()
{
    // The values are reset along with the flags, because the vertex, edge and polygon questions
    // write nothing when no widget is hovered and then return what was left here.
    hovered = nullptr;
    hoveredPolygon = kNoElement;
    hoveredEdge = kNoElement;
    hoveredVertex = kNoElement;
    hoveredMaterialSlot = kNoElement;
    hitPoint = PickHit{};
    hoveredMaterial = nullptr;
    hoveredItem = nullptr;
    hoveredValid = hoveredVertexValid = hoveredEdgeValid = hoveredPolygonValid = false;
    hitPointValid = hoveredMaterialSlotValid = hoveredMaterialValid = hoveredItemValid = false;
}

void WidgetRegistry::ResetHover()
{
    ClearHoverCache();
    hoverId = kNoReading;
    hitExact = false;
}

void WidgetRegistry::PickAt(const float position[2], float radius)
{
    // The read-back renders the picking pass, which registers the widgets again.
    const tgl::PickResult reading = ownerView ? ownerView->PickAt(position, radius) : tgl::PickResult{};
    // Stored after the read-back, since StartFrame of a picking frame resets hoverId and hitExact.
    hoverId = static_cast<uint32_t>(reading.id);
    cursorPos[0] = reading.cursor[0];
    cursorPos[1] = reading.cursor[1];
    hitPos[0] = reading.found[0];
    hitPos[1] = reading.found[1];
    hitExact = reading.exact != 0;
    ClearHoverCache();
    // Resolved while the list is still the picking pass's; a normal frame may list other widgets.
    hovered = FindHovered();
    hoveredValid = true;
}

tgl::Widget* WidgetRegistry::GetHoveredWidget()
{
    // The flag, not the pointer, marks a known answer, so a null result is remembered too.
    if (!hoveredValid) {
        hovered = FindHovered();
        hoveredValid = true;
    }
    return hovered;
}

uint32_t WidgetRegistry::HoveredVertex()
{
    if (hoveredVertexValid) return hoveredVertex;
    if (tgl::Widget* widget = GetHoveredWidget()) hoveredVertex = widget->HoveredVertex(&hoveredVertexDistance);
    hoveredVertexValid = true;
    return hoveredVertex;
}

uint32_t WidgetRegistry::HoveredEdge()
{
    if (hoveredEdgeValid) return hoveredEdge;
    if (tgl::Widget* widget = GetHoveredWidget()) hoveredEdge = widget->HoveredEdge(&hoveredEdgeDistance);
    hoveredEdgeValid = true;
    return hoveredEdge;
}

uint32_t WidgetRegistry::HoveredPolygon()
{
    if (hoveredPolygonValid) return hoveredPolygon;
    if (tgl::Widget* widget = GetHoveredWidget()) hoveredPolygon = widget->HoveredPolygon();
    hoveredPolygonValid = true;
    return hoveredPolygon;
}

uint32_t WidgetRegistry::HoveredMaterialSlot()
{
    if (hoveredMaterialSlotValid) return hoveredMaterialSlot;
    tgl::Widget* widget = GetHoveredWidget();
    hoveredMaterialSlot = widget ? widget->HoveredMaterialSlot() : kNoElement;
    hoveredMaterialSlotValid = true;
    return hoveredMaterialSlot;
}

te3d::Material* WidgetRegistry::HoveredMaterial()
{
    if (hoveredMaterialValid) return hoveredMaterial;
    tgl::Widget* widget = GetHoveredWidget();
    hoveredMaterial = widget ? widget->HoveredMaterial() : nullptr;
    hoveredMaterialValid = true;
    return hoveredMaterial;
}

t3d::Item* WidgetRegistry::HoveredItem()
{
    if (hoveredItemValid) return hoveredItem;
    tgl::Widget* widget = GetHoveredWidget();
    hoveredItem = widget ? widget->HoveredItem() : nullptr;
    hoveredItemValid = true;
    return hoveredItem;
}

PickHit WidgetRegistry::HoveredHitPoint()
{
    if (hitPointValid) return hitPoint;
    tgl::Widget* widget = GetHoveredWidget();
    const PickHit hit = widget ? widget->HitPoint() : PickHit{};
    hitPoint = hit;
    hitPointValid = true;
    return hitPoint;
}

bool WidgetRegistry::DispatchMouseDown()
{
    // Searched in the current list instead of taken from the cache, so the widget called is one
    // registered in the latest frame.
    tgl::Widget* widget = FindHovered();
    return widget && widget->OnMouseDown();
}

bool WidgetRegistry::DispatchClick()
{
    tgl::Widget* widget = FindHovered();
    return widget && widget->OnClick();
}

bool WidgetRegistry::DispatchDrag()
{
    tgl::Widget* widget = FindHovered();
    return widget && widget->OnDrag();
}

}  // namespace tegl
