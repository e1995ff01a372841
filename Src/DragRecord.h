// plugin::DragRecord: what a drag that starts in the item list carries inside the add-on:
// its kind and the dragged scene items (the first one the dragged material), as the views
// read it, with the list it came from. One record lives in the global state; the item list
// fills and clears it, the 3D view page and the view's widgets read it, all under the device
// lock. Nothing in it is owned.
#pragma once

#include <cstdint>
#include <string>

#include "view/ViewDisplayMode.h"

namespace archiCad::ui {
class UIControl;
}

namespace plugin {

struct DragRecord : tegl::DraggedItems {
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kSceneItems = 2;

    std::string sourceName;                            // "itemList"
    archiCad::ui::UIControl* sourceControl = nullptr;  // the tree the drag started in

    void Clear()
    {
        kind = kEmpty;
        sourceName.clear();
        sourceControl = nullptr;
        items.clear();
    }
};

}  // namespace plugin
