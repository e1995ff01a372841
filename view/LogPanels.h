// The panels of the message log and of the pixel test.
#pragma once

#include "view/UIPanel.h"

namespace tegl {

class Widget_PixelTest : public Widget_UIPanel {};
class Widget_Log : public Widget_UIPanel {};

}  // namespace tegl
