// Internal to the stand-in dialog manager: where a tree view's rows and the parts of a row lie
// in its box, as the painter draws them and as the windows find a person's press on them.
#pragma once

#include <cstdint>

#include "platform/dg/DGCanvas.h"

namespace dg::detail {

int32_t TreeRowHeight(const ItemState& item);

// A shown row's parts from the left: the fold mark of a node with children, its state icon
// and its item icon (each empty when it has none), then its text.
struct TreeRowParts {
    Box foldMark, stateIcon, itemIcon;
    int32_t textLeft = 0;
};
TreeRowParts TreeRowLayout(const ItemState& item, int32_t node, const Box& box, int32_t top);

}  // namespace dg::detail
