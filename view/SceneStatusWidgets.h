// The widgets that tell the state of the active scene: the scene widget, the library-part
// name and the notice that the scene is out of sight.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_Scene : public LeastWidget {};
class Widget_LibName : public LeastWidget {};
class Widget_SceneNotVisible : public LeastWidget {};

}  // namespace tegl
