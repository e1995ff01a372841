// The diagnostic overlays: the debug information, the triangle counts and the triangle
// scale bar.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_DebugInfo : public LeastWidget {};
class Widget_TriangleInfo : public LeastWidget {};
class Widget_TriangleScale : public LeastWidget {};

}  // namespace tegl
