// What the overlay widgets ask of the view that registered them: the view itself, and whether
// the frame's display mode shows overlay widgets at all (the debug and thumbnail modes do not).
#pragma once

#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/WidgetRegistry.h"

namespace tegl {

inline TVView* OverlayViewOf(const tgl::Widget& widget)
{
    return widget.registry ? static_cast<TVView*>(widget.registry->ownerView) : nullptr;
}

inline bool OverlaysShown(const TVView& view) { return !view.frameDisplayMode || view.frameDisplayMode->showOverlays; }

}  // namespace tegl
