// "widget_self": a widget's request to be called back on the UI thread. The event owns its
// 16-byte record, a host memory block that the event bus frees with the event. The record
// names the widget by its live handle, so the page's delivery drops an event whose widget
// (or whose widget value) is gone by then.
#pragma once

#include <cstdint>

#include "view/LiveWidgets.h"

namespace tegl {

inline constexpr const char* kWidgetSelfEventName = "widget_self";

struct WidgetSelfEvent {
    WidgetHandle widget;  // the top bit set: `value` is a widget handle too
    uint64_t value;
};
static_assert(sizeof(WidgetSelfEvent) == 16);

inline constexpr WidgetHandle kValueIsWidget = WidgetHandle{1} << 63;

// Queues the event with the view's page as sender; false when it could not be posted.
bool PostWidgetSelfEvent(void* page, const WidgetSelfEvent& record);

// The page's handling of a "widget_self" event it sent, on the UI thread: calls
// OnSelfEvent of the record's widget with its value (the address of a widget value) and
// answers true; false, calling nothing, for a missing record or a widget that is gone.
// Widgets are destroyed with their view on the UI thread too, so a widget found live stays
// so for the call.
bool DeliverWidgetSelfEvent(const void* data);

}  // namespace tegl
