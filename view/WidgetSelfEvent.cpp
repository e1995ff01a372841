// Posting and delivering "widget_self" through the user-interface seam.
#include "view/WidgetSelfEvent.h"

#include <cstring>

#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "view/Widget.h"

namespace tegl {

// Packs a widget's request into a host memory block, posts it on the event bus, and on delivery
// turns the record back into an OnSelfEvent call, looking up the handles it carries so that
// addresses are only used for widgets still live.
bool PostWidgetSelfEvent(void* page, const WidgetSelfEvent& record)
{
    // The bus frees owned data as a host memory block.
    GSPtr data = BMAllocatePtr(static_cast<int32_t>(sizeof record), ALLOCATE_CLEAR, 0);
    if (!data) return false;
    std::memcpy(data, &record, sizeof record);
    tutil::PostEvent(kWidgetSelfEventName, page, data, true, 0);
    return true;
}

bool DeliverWidgetSelfEvent(const void* data)
{
    if (!data) return false;
    WidgetSelfEvent record;
    std::memcpy(&record, data, sizeof record);
    // The top bit is a flag and not part of the handle, so it is masked off before the lookup.
    tgl::Widget* widget = LiveWidgets::Find(record.widget & ~kValueIsWidget);
    if (!widget) return false;
    uint64_t value = record.value;
    if (record.widget & kValueIsWidget) {
        tgl::Widget* subject = LiveWidgets::Find(value);
        if (!subject) return false;
        value = reinterpret_cast<uintptr_t>(subject);
    }
    widget->OnSelfEvent(value);
    return true;
}

}  // namespace tegl
