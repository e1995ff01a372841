// Internal to the stand-in dialog manager: the entries of pop-ups and split buttons, with
// their looks beside them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGState.h"

namespace dg::detail {

// A new entry with the text before `index` (from 1; at the end when past the last); the
// first one becomes the chosen entry. Its place, from 1.
int16_t InsertEntry(ItemState& item, int16_t index, const std::string& text);
// The entry `index` (from 1); null outside the list.
std::string* EntryText(ItemState& item, int16_t index);
EntryLook* EntryLookOf(ItemState& item, int16_t index);
// The entry's text, icon or font flags on the item (null: not an item of the caller's kind);
// logged as "<call> <dialog> <item> <index> <value>". Nothing outside the list.
void SetEntryText(ItemState* item, int16_t dialogId, int16_t index, const GS::UniString& text, const char* call);
void SetEntryIcon(ItemState* item, int16_t dialogId, int16_t index, const DG::Icon& icon, const char* call);
void SetEntryFont(ItemState* item, int16_t dialogId, int16_t index, int32_t fontFlags, const char* call);
// The look of the entry `index` (from 1) for drawing; none outside the looks.
EntryLook LookAt(const ItemState& item, int16_t index);

}  // namespace dg::detail
