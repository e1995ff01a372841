// The panel with what the selection holds.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_SelectionInfo : public LeastWidget {};

}  // namespace tegl
