// The widgets that place the scene: its floor and shadow, the axis, the origin and the grid.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_FloorBackground : public LeastWidget {};
class Widget_SceneShadow : public LeastWidget {};
class Widget_Axis : public LeastWidget {};
class Widget_Origin : public LeastWidget {};
class Widget_Grid : public LeastWidget {};

}  // namespace tegl
