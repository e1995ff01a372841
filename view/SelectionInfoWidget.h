// The panel with what the selection holds.
#pragma once

#include "view/UIPanel.h"

namespace tegl {

class Widget_SelectionInfo : public Widget_UIPanel {};

}  // namespace tegl
