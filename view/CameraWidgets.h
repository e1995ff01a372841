// tegl::Widget_Camera draws a camera item of the scene as a small symbol (body, lens and its
// three axes) that keeps about 10 overlay units on screen at any distance, and widens the
// view's depth range to hold it. tegl::Widget_Cursor draws next to the pointer: the paint
// circle of the Shift selection mode, the hint of a material dragged from the item list,
// and with the page's debug information the marker of the picking reading.
#pragma once

#include "foundation/Box3f.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "view/Widget.h"

namespace t3d {
class Camera;
}

namespace tegl {

class TVView;

// The half size of the camera symbol in overlay units.
constexpr float kCameraSymbolUnits = 10.0f;
// The paint circle's radius in device pixels, at any UI scale.
constexpr float kPaintCirclePixels = 9.0f;
// The view's mouseState while a drag from another control is over it, and the drag record's
// kind of items dragged from the item list.
constexpr int32_t kMouseDragOver = 2;
constexpr int32_t kDragFromItemList = 2;

class Widget_Camera : public Widget {
public:
    explicit Widget_Camera(t3d::Camera* item) : cameraItem(item) {}

    void Register() override;
    void Draw() override;

    // The world size of one overlay unit at the depth of the world point p; 0 without a camera.
    static float ScreenScale(const TVView& view, tvect::V3f p);
    // The camera's world placement with its scale taken out: rotation and position.
    tvect::Transformf CameraFrame() const;

    t3d::Camera* cameraItem;  // not owned; valid while the scene's widgets are
    tvect::Box3f symbolBox;
};

class Widget_Cursor : public Widget {
public:
    void Register() override;
    void Draw() override;

    bool paintCursor = false;  // the paint circle is drawn in this frame
};

}  // namespace tegl
