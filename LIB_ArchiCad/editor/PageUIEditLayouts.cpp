// The editor page's layout buttons: saving, loading and re-linking the edited page's
// layout, and saving, loading and resetting the edited dialog's layout. Each asks first
// where it would overwrite or replace something, and says so when it fails.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "foundation/Files.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kFirstButton = 1;

// Blocks the editor's pointer and key input while a question of the editor is open.
struct InputBlock {
    explicit InputBlock(DialogEditor& blocked) : editor(blocked) { editor.inputBlocked = true; }
    ~InputBlock() { editor.inputBlocked = false; }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    DialogEditor& editor;
};

bool Ask(const std::string& title, const std::string& text, const std::string& path, const std::string& yes,
         const std::string& no)
{
    return UIContext::Get().AlertType3(title, text, path, yes, no) == kFirstButton;
}

void Tell(const std::string& title, const std::string& text, const std::string& smallText)
{
    UIContext::Get().AlertType1(title, text, smallText, "OK");
}

// The page the edited view shows; without an edited view the user is told to choose one.
UIPage* EditedPageOrTell(const DialogEditor& editor, const std::string& title, const std::string& text)
{
    if (!editor.editedView) {
        Tell(title, text, "Select a View first!");
        return nullptr;
    }
    return editor.editedView->GetActivePage();
}

// Without a developer layout folder a layout has nowhere to go: the path is empty.
std::string Where(const std::string& path) { return path.empty() ? "(no developer layout folder is set)" : path; }

}  // namespace

void PageUIEdit::SavePageLayout(DialogEditor& editor)
{
    InputBlock block(editor);
    UIPage* page = EditedPageOrTell(editor, "Save Page Layout", "Can not save!");
    if (!page) return;
    if (!Ask("Save Page Layout", "Are you sure you want to overwrite file ?", Where(page->layoutEmbeddedPath), "Yes",
             "No"))
        return;
    if (page->layoutUserPath.empty() || page->layoutEmbeddedPath.empty() || !page->SaveLayout(true, true))
        Tell("Save Page Layout", "Can not save!", Where(page->layoutUserPath) + "\n" + Where(page->layoutEmbeddedPath));
}

void PageUIEdit::LoadPageLayout(DialogEditor& editor)
{
    InputBlock block(editor);
    UIPage* page = EditedPageOrTell(editor, "Load Page Layout", "Can not load!");
    if (!page) return;
    const bool loaded = page->LoadLayout();
    editor.selection.clear();
    editor.container = nullptr;
    editor.PostPageChange(true);
    editor.RebuildTree();
    // The old controls are gone: no property row may still be bound to them.
    editor.OnSelectionChanged();
    if (!loaded) Tell("Load Page Layout", "Can not load!", Where(page->layoutUserPath));
}

void PageUIEdit::ReLinkPage(DialogEditor& editor)
{
    InputBlock block(editor);
    UIPage* page = EditedPageOrTell(editor, "Re-Link Page controls", "Can not do it!");
    if (!page) return;
    if (!Ask("Re-Link Page controls", "Are you sure you want to bind the page controls again ?", page->PageName(),
             "Yes", "No"))
        return;
    page->RefreshBoundValues(true);
    page->RebuildControlIndex();
    editor.PostPageChange(true);
}

void PageUIEdit::SaveDialogLayout(DialogEditor& editor)
{
    InputBlock block(editor);
    UIDialog* dialog = editor.editedDialog;
    if (!dialog) return;
    // Only the header is written, so that is the file the question names.
    if (!Ask("Save Dialog Layout", "Are you sure you want to overwrite file ?", Where(dialog->layoutEmbeddedPath),
             "Yes", "No"))
        return;
    if (dialog->layoutEmbeddedPath.empty() || !dialog->SaveLayout(false, true))
        Tell("Save Dialog Layout", "Can not save!", Where(dialog->layoutEmbeddedPath));
}

void PageUIEdit::LoadDialogLayout(DialogEditor& editor, bool resetFirst)
{
    InputBlock block(editor);
    UIDialog* dialog = editor.editedDialog;
    if (!dialog) return;
    if (resetFirst) {
        if (!Ask("Reset User Dialog Layout", "This will delete the current user layout", "", "Ok", "Cancel")) return;
        if (!dialog->layoutUserPath.empty() && tutil::PathExists(dialog->layoutUserPath) &&
            !tutil::RemoveFile(dialog->layoutUserPath)) {
            Tell("Reset User Dialog Layout", "Can not delete the user layout!", dialog->layoutUserPath);
            return;
        }
    } else if (!Ask("Load Dialog Layout", "Are you sure you want to load file ?", Where(dialog->layoutUserPath), "Yes",
                    "No")) {
        return;
    }
    editor.selection.clear();
    editor.container = nullptr;
    editor.editedView = nullptr;
    const bool loaded = dialog->LoadLayout();
    dialog->Rebuild();
    editor.RebuildTree();
    editor.OnSelectionChanged();
    if (!loaded)
        Tell(resetFirst ? "Reset User Dialog Layout" : "Load Dialog Layout", "Can not load!",
             Where(dialog->layoutUserPath));
}

}  // namespace archiCad::ui
