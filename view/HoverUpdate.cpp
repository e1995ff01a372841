// The widget that last received OnHover is one for the whole process, shared by every view.
// It is kept by its live handle: a widget destroyed since, and another built at its address,
// are told apart.
#include "view/HoverUpdate.h"

#include "view/WidgetRegistry.h"

namespace tegl {

namespace {

WidgetHandle lastHovered = 0;  // guarded by the device lock

}  // namespace

bool UpdateHover(WidgetRegistry& registry, const MouseEvent& event, const HoverSettings& settings,
                 const std::function<void()>& hideToolTip)
{
    const uint32_t previousId = settings.alwaysRedraw ? kNoReading : registry.hoverId;
    const bool previousExact = settings.alwaysRedraw ? false : registry.hitExact;
    registry.PickAt(event.currentPosition, settings.pickRadius);
    // Inside a mesh the hovered element may change under the same id: only the item and
    // material modes can stop here.
    if (registry.hoverId == previousId && registry.hitExact == previousExact && settings.selectionMode < 2)
        return false;
    tgl::Widget* widget = registry.GetHoveredWidget();
    const WidgetHandle handle = widget ? widget->Handle() : 0;
    if (handle != lastHovered) {
        lastHovered = handle;
        if (hideToolTip) hideToolTip();
        if (widget) widget->OnHover(true);
    }
    return true;
}

}  // namespace tegl
