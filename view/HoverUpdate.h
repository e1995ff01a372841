// The hover refresh of a view window on every pointer movement: a pick at the pointer, and
// OnHover of the widget the pointer entered.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/MouseEvent.h"

namespace tegl {

class WidgetRegistry;

struct HoverSettings {
    float pickRadius = 8.0f;    // view pixels
    bool alwaysRedraw = false;  // the page's debug_alwaysRedraw is 1: every move redraws
    int16_t selectionMode = 0;  // the editor's: 0 item, 1 material, 2 vertex, 3 edge, 4 polygon
};

// True when the view must be redrawn. `hideToolTip` hides the view's tool tip; it runs
// before the entered widget's OnHover, which may show it again. Under the device lock.
bool UpdateHover(WidgetRegistry& registry, const MouseEvent& event, const HoverSettings& settings,
                 const std::function<void()>& hideToolTip);

}  // namespace tegl
