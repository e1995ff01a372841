// The base of the widgets that take no ids and draw nothing yet: they register with no
// passes, so the registry counts them and lists them for no pass.
#pragma once

#include "view/Widget.h"

namespace tegl {

class LeastWidget : public Widget {
public:
    void Register() override {}
    void Draw() override {}
};

}  // namespace tegl
