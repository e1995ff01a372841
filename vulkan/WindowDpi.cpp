// The view window's scale from its display's resolution.
#include "platform/win/WinWindow.h"
#include "vulkan/Window.h"

namespace tgl {

float Window::DpiScale() const { return handle ? static_cast<float>(win::GetDpiForWindow(handle)) / 96.0f : 1.0f; }

}  // namespace tgl
