// The scene-dimensions widget: the scene's size along its axes.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_SceneDimensions : public LeastWidget {};

}  // namespace tegl
