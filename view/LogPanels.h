// The panels of the message log and of the pixel test.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_PixelTest : public LeastWidget {};
class Widget_Log : public LeastWidget {};

}  // namespace tegl
