// Internal to the stand-in dialog manager: the entries of pop-ups and split buttons, with
// their looks beside them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dg/DGState.h"

namespace dg::detail {

// A new entry with the text before `index` (from 1; at the end when past the last); the
// first one becomes the chosen entry. Its place, from 1.
int16_t InsertEntry(ItemState& item, int16_t index, const std::string& text);
// The entry `index` (from 1); null outside the list.
std::string* EntryText(ItemState& item, int16_t index);
EntryLook* EntryLookOf(ItemState& item, int16_t index);
// The look of the entry `index` (from 1) for drawing; none outside the looks.
EntryLook LookAt(const ItemState& item, int16_t index);

}  // namespace dg::detail
