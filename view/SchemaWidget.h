// The schema node graph of the scene's items.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_Schema : public LeastWidget {};

}  // namespace tegl
