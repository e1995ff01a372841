// The list controls' items: list boxes, tree views and list views, each placed off the
// page until the layout moves it.
#include "LIB_ArchiCad/controls/UIListControls.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UIListView::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_LISTVIEW, 1, 0, -300, -300, 0, 1);
}

void UITreeView::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_TREEVIEW, 11, 100, -100, -100, 0, 1);
}

void UIListBox::CreateItem(UIPage&)
{
    // Variant bit 64 gives the list its frame.
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_LISTBOX, isFrame ? 65 : 1, 15, -300, -300, 200, 50);
}

}  // namespace archiCad::ui
