// The layout editor page: its class record, its bindable classes and layout sources, and
// the hooks that reach the active editor (opening, the tree's context menu, events).
#include "LIB_ArchiCad/editor/PageUIEdit.h"

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "platform/dg/DGTreeView.h"
#include "resources/layouts/archiCad_ui_DialogEditor_LAYOUT.h"

namespace archiCad::ui {

namespace {

// Goes into the class record in RegisterClass and yields null, so no page comes from it; the
// constructor needs a name and a title.
tclass::Class* MakesNothing() { return nullptr; }

constexpr int16_t kTreeIconSize = 12;

}  // namespace

// The record is built on the first call, so other static initialisers can use it whatever their
// order.
tclass::ClassInfo& PageUIEdit::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void PageUIEdit::RegisterClass()
{
    tclass::ClassInfo& pages = UIPage::StaticClassInfo();
    // The dress already held by the page class's Final() record is shared; a new one is made only
    // when there is none.
    tclass::ClassDress* dress = pages.Final()->dress;
    if (!dress) dress = new UIPage::Dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &pages, "UIEdit", "", 0, dress, false, &MakesNothing);
}

PageUIEdit::PageUIEdit(std::string pageName, std::string pageTitle) : UIPage(std::move(pageName), std::move(pageTitle))
{
    // Classes whose record has no dress at this moment are skipped and not added later here, so
    // their dresses must exist before the page is constructed.
    for (const tclass::ClassInfo* record :
         {&UIControl::StaticClassInfo(), &UIEdit::StaticClassInfo(), &UIMaterial::StaticClassInfo(),
          &UIRoll::StaticClassInfo(), &UISlider::StaticClassInfo(), &UIView::StaticClassInfo(),
          &UIDialog::StaticClassInfo(), &UIPage::StaticClassInfo(), &Settings::StaticClassInfo()})
        if (record->dress) bindables.AddClass(record->dress);
    const SourceLayoutFiles files = SourceLayoutPaths("LIB_ArchiCad\\editor", "archiCad_ui_DialogEditor");
    // The last argument is the number of array elements, not bytes, which works only while the
    // layout is a true array here and not a pointer.
    SetLayoutSources(files.user, files.header, archiCad_ui_DialogEditor_LAYOUT,
                     sizeof(archiCad_ui_DialogEditor_LAYOUT) / sizeof(archiCad_ui_DialogEditor_LAYOUT[0]));
    // Comes after the sources are set, as it loads from them, and before the editor is told of the
    // selection, so that the page's controls exist by then.
    LoadLayout();
    if (DialogEditor* editor = DialogEditor::Active()) {
        editor->overlay.SetOpacity(settings.overlayAlpha);
        editor->OnSelectionChanged();
    }
}

// Looked up by name on each call instead of being kept, so callers must allow for null when the
// layout has no such control.
UIBindedControl* PageUIEdit::Tree() { return FindBindedControl("tree"); }

void PageUIEdit::OnOpen()
{
    // An item id of 0 is treated as no dialog item, and the icon sizes are then left alone.
    if (UIBindedControl* tree = Tree(); tree && tree->itemId != 0) {
        DGTreeViewSetIconSize(tree->DialogId(), tree->itemId, DG_TVIT_NORMAL, kTreeIconSize, kTreeIconSize);
        DGTreeViewSetIconSize(tree->DialogId(), tree->itemId, DG_TVIT_STATE, kTreeIconSize, kTreeIconSize);
    }
}

void PageUIEdit::OnContextMenu(UIControl& control, DGMessageData data, bool& handled)
{
    // Set before the checks, so the request counts as handled even when no editor is active or
    // another control was clicked.
    handled = true;
    DialogEditor* editor = DialogEditor::Active();
    if (!editor || &control != Tree()) return;
    // The message data carries a pointer to the click position; when it is null the menu opens at
    // 0, 0.
    const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(data);
    DialogEditor::ShowEditMenu(*editor, at ? at->x : 0, at ? at->y : 0);
}

void PageUIEdit::OnMessage(const UIEvent& event)
{
    DialogEditor* editor = DialogEditor::Active();
    if (!editor || !editor->editedView) return;
    UIPage* edited = editor->editedView->GetActivePage();
    if (!edited) return;
    // The explicit rebuild request is accepted from any sender, but a rebuilt page counts only if
    // it is the one being edited, so other pages' events, this page's included, cause no work. The
    // tree is rebuilt before the selection is refreshed and the overlay redrawn from the result.
    if (event.name == "uiEdit_rebuildTree" || (event.name == "pageWasRebuilt" && event.sender == edited)) {
        editor->RebuildTree();
        editor->OnSelectionChanged();
        editor->RebuildOverlay();
    } else if (event.name == "pageResized" && event.sender == edited) {
        // Resizing leaves the set of controls as it was, so the tree stays and only bound values
        // and the overlay are renewed.
        RefreshBoundValues(true);
        editor->RebuildOverlay();
    }
}

namespace {

// The rows' pop-ups are component children that take their group's binding.
void ListMissingEntriesBelow(UIControl& control)
{
    for (auto& child : control.children) {
        // The cast gives null for other controls, but their children are still searched, so
        // pop-ups are found at any depth. The control passed in is not tested itself.
        if (auto* popUp = dynamic_cast<UIPopUp*>(child.get())) popUp->ListMissingEntries();
        ListMissingEntriesBelow(*child);
    }
}

}  // namespace

void PageUIEdit::ListMissingPopUpEntries() { ListMissingEntriesBelow(root); }

}  // namespace archiCad::ui
