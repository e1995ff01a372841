// The overlay's life: construction, opening and closing its window, and the window-side
// settings.
#include "LIB_ArchiCad/editor/OverlayDraw.h"

namespace tui {

namespace {

int32_t gRegistrationCount = 0;

}  // namespace

OverlayDraw::OverlayDraw(bool inputTransparent) : isInputTransparent(inputTransparent) {}

OverlayDraw::~OverlayDraw() = default;

int32_t OverlayDraw::RegistrationCount() { return gRegistrationCount; }

bool OverlayDraw::Open(int32_t, int32_t) { return false; }

void OverlayDraw::Close() {}

void OverlayDraw::SetOpacity(float newOpacity) { opacity = newOpacity; }

void OverlayDraw::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, bool)
{
    windowRect = WindowRect{x, y, width, height};
}

void OverlayDraw::Invalidate() {}

void OverlayDraw::Report(int32_t gesture, int32_t key)
{
    if (gestureCallback) gestureCallback(this, gesture, key, pressPoint, cursorPoint);
}

}  // namespace tui
