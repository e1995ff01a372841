// Device-wide events to the registered views.
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"

namespace tgl {

void TVulkan::NotifyViews(int32_t event, int64_t first, int64_t second)
{
    for (TVView* view : views) view->OnEvent(event, first, second);
}

}  // namespace tgl
