// The entries of pop-ups and split buttons and their looks.
#include "platform/dg/DGListEntries.h"

#include <algorithm>

#include "platform/dg/DGManager.h"

namespace dg::detail {

namespace {

// The valid range is 1 to the number of entries. The test for 1 comes first, so a negative index
// never reaches the cast to size_t.
bool Inside(const ItemState& item, int16_t index)
{
    return index >= 1 && static_cast<size_t>(index) <= item.entries.size();
}

}  // namespace

int16_t InsertEntry(ItemState& item, int16_t index, const std::string& text)
{
    // The looks may be fewer than the entries, so they are evened up first. Otherwise, with 3
    // entries and no looks, inserting at place 3 would use position 2 of an empty vector.
    item.entryLooks.resize(item.entries.size());
    const size_t at = index >= 1 ? std::min(static_cast<size_t>(index) - 1, item.entries.size()) : item.entries.size();
    item.entries.insert(item.entries.begin() + static_cast<std::ptrdiff_t>(at), text);
    item.entryLooks.insert(item.entryLooks.begin() + static_cast<std::ptrdiff_t>(at), EntryLook{});
    // Only an item with no choice yet gets entry 1; an existing choice keeps its number.
    if (item.value < 1) item.value = 1;
    return static_cast<int16_t>(at + 1);
}

// The pointer goes straight into the entry vector and holds only until the next insertion.
std::string* EntryText(ItemState& item, int16_t index)
{
    return Inside(item, index) ? &item.entries[static_cast<size_t>(index) - 1] : nullptr;
}

EntryLook* EntryLookOf(ItemState& item, int16_t index)
{
    if (!Inside(item, index)) return nullptr;
    // Missing looks are made here on demand, so an entry that exists always has a look to write
    // to.
    item.entryLooks.resize(item.entries.size());
    return &item.entryLooks[static_cast<size_t>(index) - 1];
}

void SetEntryText(ItemState* item, int16_t dialogId, int16_t index, const GS::UniString& text, const char* call)
{
    // A null item and an index outside the list both end up as a null entry, and then nothing is
    // changed or logged.
    if (std::string* entry = item ? EntryText(*item, index) : nullptr) {
        *entry = text.ToUtf8();
        Log(call, dialogId, item->id, std::to_string(index) + " " + *entry);
    }
}

void SetEntryIcon(ItemState* item, int16_t dialogId, int16_t index, const DG::Icon& icon, const char* call)
{
    if (EntryLook* look = item ? EntryLookOf(*item, index) : nullptr) {
        // Only the icon's resource number is kept, not the icon itself.
        look->iconId = icon.ResourceId();
        Log(call, dialogId, item->id, std::to_string(index) + " " + std::to_string(icon.ResourceId()));
    }
}

void SetEntryFont(ItemState* item, int16_t dialogId, int16_t index, int32_t fontFlags, const char* call)
{
    if (EntryLook* look = item ? EntryLookOf(*item, index) : nullptr) {
        look->fontFlags = fontFlags;
        Log(call, dialogId, item->id, std::to_string(index) + " " + std::to_string(fontFlags));
    }
}

EntryLook LookAt(const ItemState& item, int16_t index)
{
    // Tested against the looks and not the entries: the item is const, so the looks cannot be
    // filled up here, and an entry without one gets the default look.
    return index >= 1 && static_cast<size_t>(index) <= item.entryLooks.size()
               ? item.entryLooks[static_cast<size_t>(index) - 1]
               : EntryLook{};
}

}  // namespace dg::detail
