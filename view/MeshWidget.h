// The mesh widget: one placement of a mesh, the mesh as one of its locators places it.
#pragma once

#include "view/LeastWidget.h"

namespace t3d {
class Locator;
}
namespace te3d {
class Mesh;
}

namespace tegl {

class Widget_Mesh : public LeastWidget {
public:
    Widget_Mesh(te3d::Mesh* item, t3d::Locator* placement) : mesh(item), locator(placement) {}

    te3d::Mesh* mesh;       // not owned
    t3d::Locator* locator;  // not owned
};

}  // namespace tegl
