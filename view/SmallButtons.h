// The row of small toggle buttons over the view.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_SmallButtons : public LeastWidget {};

}  // namespace tegl
