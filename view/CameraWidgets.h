// The camera symbols of the scene's cameras and the 3D cursor.
#pragma once

#include "view/LeastWidget.h"

namespace t3d {
class Camera;
}

namespace tegl {

class Widget_Camera : public LeastWidget {
public:
    explicit Widget_Camera(t3d::Camera* item) : camera(item) {}

    t3d::Camera* camera;  // not owned
};

class Widget_Cursor : public LeastWidget {};

}  // namespace tegl
