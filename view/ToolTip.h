// The view's single tool tip.
#pragma once

#include "view/LeastWidget.h"

namespace tegl {

class Widget_UIToolTip : public LeastWidget {
public:
    // Hides the tip; nothing while it shows nothing.
    void Hide() {}
};

}  // namespace tegl
