// An attribute pop-up clicked in the windowed mode: the whole list its callback gives the
// host opens in the drop-down list window, each entry with the swatch the pop-up shows for
// it and the current attribute marked; an entry chosen is the scripted user's choice of that
// attribute index.
#include <algorithm>
#include <memory>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/dg/UC257.h"
#include "platform/dg/UC257Picture.h"

namespace dg::detail {

void OpenAttributeList(int16_t windowDialog, const HitItem& hit, const ItemState& item)
{
    const int16_t listType = item.attributeListType;
    auto entries = std::make_shared<const AttributeList>(AskAttributeList(hit.dialog, hit.item, false));
    DropDown list;
    for (const AttributeListEntry& entry : entries->entries) {
        list.rows.push_back(entry.text);
        list.values.push_back(entry.index);
    }
    const auto current = std::find(list.values.begin(), list.values.end(), static_cast<int32_t>(item.value));
    list.marked =
        current == list.values.end() || item.various ? 0 : static_cast<int32_t>(current - list.values.begin()) + 1;
    list.swatch = [entries, listType](Canvas& canvas, size_t row, const Box& box) {
        PaintAttributeSwatch(canvas, listType, entries->entries[row], box);
    };
    OpenDropDownList(windowDialog, hit, std::move(list));
}

}  // namespace dg::detail
