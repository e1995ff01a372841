// The roll group's structure: its own header and body when it is built with components.
#include "LIB_ArchiCad/controls/UIRollGroup.h"

#include <memory>

#include "LIB_ArchiCad/controls/UIGroup.h"
#include "LIB_ArchiCad/controls/UIRoll.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kExtent = 150;

}  // namespace

UIRollGroup::UIRollGroup(bool withComponents)
{
    if (withComponents) {
        margins = {2, 2, 2, 2};
        autoSize = {1, 1};
        header = static_cast<UIRoll*>(InsertComponent(std::make_unique<UIRoll>(), -1));
        body = static_cast<UIGroup*>(InsertChild(std::make_unique<UIGroup>(), -1));
        header->anchors = {anchorParent, anchorParent, anchorParent, anchorNone};
        header->margins[3] = 2;
        body->anchors = {anchorNear, anchorNext, anchorNear, anchorNone};
        body->isFrame = false;
    }
    rectangle[2] = static_cast<int16_t>(rectangle[0] + kExtent);
    rectangle[3] = static_cast<int16_t>(rectangle[1] + kExtent);
}

}  // namespace archiCad::ui
