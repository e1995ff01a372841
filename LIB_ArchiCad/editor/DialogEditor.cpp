// The layout editor dialog: its class record, the one active editor, opening it over the
// dialog in front, its page, and the deferred updates that collect between idle times.
#include "LIB_ArchiCad/editor/DialogEditor.h"

#include <utility>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"

namespace archiCad::ui {

namespace {

// Hands out a reference to the one process-wide slot, so callers both read and assign it. Open
// fills it; OnClose and the destructor clear it, and only when it still points at the editor that
// is going.
DialogEditor*& ActiveEditor()
{
    static DialogEditor* active = nullptr;
    return active;
}

tclass::Class* CreateEditor() { return new DialogEditor; }

}  // namespace

tclass::ClassInfo& DialogEditor::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void DialogEditor::RegisterClass()
{
    tclass::ClassInfo& dialogs = UIDialog::StaticClassInfo();
    // The descriptor is taken from the dialog record's final class, so the editor shares it; a
    // plain one is made only when that record has none.
    tclass::ClassDress* dress = dialogs.Final()->dress;
    if (!dress) dress = new UIDialog::Dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &dialogs, "UIDialogUIEdit", "", 0, dress, false, &CreateEditor);
}

DialogEditor::DialogEditor()
{
    title = "UI Edit";
    rootView.isTitle = false;
    rootView.isEditable = false;
    // The editor becomes the overlay's gesture sink before the window opens, so the first gesture
    // already finds where to go.
    ListenToGestures(*this);
    // Waits until the window exists, or gives up when it cannot be made.
    overlay.Open(-1, -1);
}

DialogEditor::~DialogEditor()
{
    // Taking the sink lock lets a delivery in progress finish and keeps the overlay's thread from
    // finding this editor afterwards. Only then is the overlay closed.
    StopListeningToGestures(*this);
    overlay.Close();
    if (ActiveEditor() == this) ActiveEditor() = nullptr;
}

DialogEditor* DialogEditor::Active() { return ActiveEditor(); }

DialogEditor* DialogEditor::Open(int16_t width, int16_t height, int16_t growType)
{
    // With an editor already open, the size and grow type passed in are ignored.
    if (DialogEditor* open = Active()) return open;
    tclass::ClassInfo* record = tclass::ClassInfo::FindByName(&UIDialog::StaticClassInfo(), "UIDialogUIEdit");
    if (!record || !record->factory) return nullptr;
    tclass::Class* made = record->factory();
    auto* editor = dynamic_cast<DialogEditor*>(made);
    if (!editor) {
        delete made;
        return nullptr;
    }
    // Read before the palette opens, because afterwards the editor itself may be the dialog in
    // front.
    editor->editedDialog = UIContext::Get().FrontDialog();
    editor->clientWidth = width;
    editor->clientHeight = height;
    // Set before OpenPalette, so that hooks running while the palette comes up already see an
    // active editor.
    ActiveEditor() = editor;
    editor->OpenPalette("", false, nullptr, growType, 0, 0);
    if (editor->hostId == 0) {  // the host refused the palette: there is no editor
        ActiveEditor() = nullptr;
        delete editor;
        return nullptr;
    }
    return editor;
}

void DialogEditor::OnInit()
{
    rootView.AttachPage(std::make_unique<PageUIEdit>("uiEdit", "UI Edit"));
    DGEnableMessage(hostId, 0, DG_MSG_DRAGDROP, false);
    // The page was made before it was shown, so it binds its settings only now.
    OnSelectionChanged();
}

void DialogEditor::OnClose()
{
    if (ActiveEditor() == this) ActiveEditor() = nullptr;
}

PageUIEdit* DialogEditor::EditorPage() const
{
    const auto& pages = rootView.Pages();
    return pages.empty() ? nullptr : dynamic_cast<PageUIEdit*>(pages.front().get());
}

void DialogEditor::RequestUpdate(int16_t kind)
{
    // Kinds index the four flags, so anything outside 0 to 3 is dropped without asking for an idle
    // update.
    if (kind < 0 || kind >= static_cast<int16_t>(updateRequests.size())) return;
    updateRequests[static_cast<size_t>(kind)] = true;
    UIDialog::RequestUpdate();
}

void DialogEditor::OnDeferredUpdate()
{
    PageUIEdit* page = EditorPage();
    // Leaving before the flags are taken keeps the requests waiting until there is a page.
    if (!page) return;
    // The flags are emptied before the work starts: repeated requests of one kind run once, and a
    // request made by one of the calls below is kept for a later update instead of being wiped.
    const std::array<bool, 4> requests = std::exchange(updateRequests, {});
    if (requests[updateProperties]) {
        page->ListMissingPopUpEntries();
        page->RefreshBoundValues(true);
    }
    if (requests[updateTreeRebuild]) RebuildTree();
    if (requests[updateTreeRefresh]) RefreshTree();
    if (requests[updateOverlay]) RebuildOverlay();
}

void DialogEditor::SetContainer(UIControl* control)
{
    if (control == container) return;
    container = control;
    RequestUpdate(updateTreeRebuild);
    RequestUpdate(updateOverlay);
}

void DialogEditor::PostPageChange(bool rebuild)
{
    UIPage* page = editedDialog && editedView ? editedView->GetActivePage() : nullptr;
    // Without an edited page nothing is posted, and the overlay is left as it is.
    if (!page) return;
    UIContext::Get().PostEvent(rebuild ? "pageRebuild" : "pageResize", page, nullptr, false, 2);
    RebuildOverlay();
}

}  // namespace archiCad::ui
