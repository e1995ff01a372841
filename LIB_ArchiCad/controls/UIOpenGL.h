// archiCad::ui::UIOpenGL: the user item that hosts a 3D view window. The page makes the
// window on the item when the control tells it that the item exists; the control then owns
// it, sizes it to its current rectangle at the item's resolution, has it repainted, and
// destroys it when the host items go or with itself. While the item exists, the dialog
// painter reads the window's view frame for the item's picture.
#pragma once

#include <memory>

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace tgl {
class Window;
}

namespace archiCad::ui {

class UIOpenGL : public ControlClass<UIOpenGL, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIOpenGL";
    static constexpr int32_t notifyPaint = 2;
    static constexpr int32_t notifyItemsRemoved = 3;
    static constexpr int32_t notifyResolution = 4;

    UIOpenGL();  // out of line, where the window type is complete
    ~UIOpenGL() override;
    // A 1 x 1 item at 10, 10; then the page hears of it.
    void CreateItem(UIPage& page) override;
    void OnNotify(int32_t code, void* data) override;
    // The window takes the current rectangle's size times the item's resolution factor.
    void OnResize() override;

    std::unique_ptr<tgl::Window> window;  // the 3D view window; none until the page makes one

private:
    void ReleaseWindow();

    // The item the painter reads the frame for, kept as it was made: the host's records may
    // be gone by the time the control goes.
    int16_t frameDialog = 0;
    int16_t frameItem = 0;
    int32_t windowSize[2] = {0, 0};  // the pixel size last asked of the window
};

}  // namespace archiCad::ui
