// The process-wide table of live widgets. Every widget enters it when it is built and
// leaves it when it is destroyed; an event that names a widget carries the widget's handle,
// and the receiver finds the widget through the table at delivery. A handle is never given
// twice, so a widget that is gone (its view closed while the event waited) is found as
// nothing, even when a new widget took its address.
#pragma once

#include <cstdint>

namespace tgl {
class Widget;
}

namespace tegl {

using WidgetHandle = uint64_t;  // 0 names no widget

namespace LiveWidgets {

WidgetHandle Enter(tgl::Widget* widget);
void Leave(WidgetHandle handle);
// The live widget of that handle, or null.
tgl::Widget* Find(WidgetHandle handle);

}  // namespace LiveWidgets

}  // namespace tegl
