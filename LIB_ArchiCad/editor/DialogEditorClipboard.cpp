// The editor's clipboard operations: copying the selected siblings as layout text, cutting
// exactly what was copied, pasting into a control, duplicating behind the copied controls,
// and removing the selection with or without its children.
#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

namespace {

// The selected controls that share the first one's parent, in their order there.
std::vector<UIControl*> CopiedControls(const std::vector<UIControl*>& selection)
{
    // The first selected control decides the parent; controls under another parent are left out,
    // and so are nulls and repeats. A selection holding children 4 and 1 of one parent and a child
    // of another gives children 1 and 4.
    std::vector<UIControl*> copied;
    if (selection.empty() || !selection.front()) return copied;
    const UIControl* parent = selection.front()->parent;
    for (UIControl* control : selection)
        if (control && control->parent == parent && std::find(copied.begin(), copied.end(), control) == copied.end())
            copied.push_back(control);
    // The selection need not be in sibling order. Sorting by index makes the copied text, and so a
    // later paste, follow the layout.
    std::stable_sort(copied.begin(), copied.end(),
                     [](const UIControl* a, const UIControl* b) { return a->IndexInParent() < b->IndexInParent(); });
    return copied;
}

// Empties the object lists behind the page's bound settings, so that they do not go on referring
// to controls about to be removed.
void UnbindEditorPage(PageUIEdit* page)
{
    if (!page) return;
    for (tclass::ObjectHandle& entry : page->bindables.entries)
        if (entry.objects) entry.objects->clear();
}

}  // namespace

// Walks up the parent chain starting at the control itself, so a control counts as inside itself.
// A null control or a null ancestor gives false.
bool IsInside(const UIControl* control, const UIControl* ancestor)
{
    for (; control; control = control->parent)
        if (control == ancestor) return true;
    return false;
}

// Compares each control with all the others and drops those with another listed control above
// them, along with nulls and repeats. For A, its child B and an unrelated C the result is A and C.
std::vector<UIControl*> OutermostControls(const std::vector<UIControl*>& controls)
{
    std::vector<UIControl*> outermost;
    for (UIControl* control : controls) {
        const bool nested = std::any_of(controls.begin(), controls.end(), [&](const UIControl* other) {
            return other && other != control && IsInside(control, other);
        });
        if (control && !nested && std::find(outermost.begin(), outermost.end(), control) == outermost.end())
            outermost.push_back(control);
    }
    return outermost;
}

// The lines live in a function static, not in the editor, so they outlast the editor that copied
// them.
std::vector<std::string>& DialogEditor::EditClipboard()
{
    static std::vector<std::string> lines;
    return lines;
}

// Replaces the clipboard even when nothing is selected, which leaves it empty. Returns the index
// just behind the last copied sibling, so copying children 1 and 4 gives 5, and 0 means that
// nothing was copied.
int32_t DialogEditor::CopySelection()
{
    EditClipboard().clear();
    int32_t behind = 0;
    for (UIControl* control : CopiedControls(selection)) {
        tclass::WriteText(MakeHandle(control), EditClipboard(), "");
        behind = std::max(behind, control->IndexInParent() + 1);
    }
    return behind;
}

void DialogEditor::CutSelection()
{
    // What is cut is what the clipboard now holds, so a paste gives it all back.
    selection = CopiedControls(selection);
    CopySelection();
    // Runs without a question and takes the children along, since their text went to the clipboard
    // with the controls.
    RemoveSelection(false);
}

void DialogEditor::PasteInto(UIControl* target, int32_t index)
{
    if (!target) return;
    if ((selection.empty() || !selection.front()) && !container) return;
    selection.clear();
    // The old child count is the boundary: whatever the text reader appends from there on is what
    // was pasted, and it becomes the new selection.
    const size_t before = target->children.size();
    size_t line = 0;
    tclass::ReadText(MakeHandle(target), EditClipboard(), line, true);
    for (size_t i = before; i < target->children.size(); ++i) selection.push_back(target->children[i].get());
    // An index of -1 leaves the pasted controls at the end of the children.
    if (index == -1) return;
    // Takes the pasted tail off from the back, putting each at the front of the list to keep the
    // order, then inserts it from index on. With 6 children, 2 pasted and index 5, the new ones
    // move from 6 and 7 to 5 and 6. Only ownership moves, so the pointers in the selection still
    // fit.
    std::vector<std::unique_ptr<UIControl>> pasted;
    while (target->children.size() > before) {
        pasted.insert(pasted.begin(), std::move(target->children.back()));
        target->children.pop_back();
    }
    int32_t at = index;
    for (auto& control : pasted) target->InsertChild(std::move(control), at++);
}

// Goes through the clipboard, so its former content is replaced. The parent is read first because
// PasteInto clears the selection. Telling the page to rebuild is left to the caller.
void DialogEditor::DuplicateSelection()
{
    if (selection.empty() || !selection.front()) return;
    UIControl* parent = selection.front()->parent;
    if (const int32_t behind = CopySelection(); behind != 0) PasteInto(parent, behind);
}

void DialogEditor::RemoveSelection(bool ask)
{
    UnbindEditorPage(EditorPage());
    if (!editedView || selection.empty()) return;
    // Stays set while controls and tree rows disagree; each way out from here has to reset it.
    treeSyncBusy = true;
    bool keepChildren = false;
    if (ask) {
        // Gestures that arrive while the question is up are dropped by OnOverlayGesture.
        inputBlocked = true;
        const int16_t answer = UIContext::Get().AlertType2(
            "Remove Controls", "Are you sure you want to remove the selected controls with all children?",
            "[Yes All] - to remove control and all children\n[Keep Children] - to remove only the selected "
            "control\n[No] - cancel operation",
            "Yes All", "Keep Children", "No");
        inputBlocked = false;
        // Answers 1 and 2 are the first two buttons; anything else cancels.
        if (answer != 1 && answer != 2) {
            treeSyncBusy = false;
            return;
        }
        keepChildren = answer == 2;
    }
    // The first control's parent is where the selection goes afterwards. It is given up below when
    // it is removed itself or lies inside a removed control; with the children kept, only its own
    // removal counts.
    UIControl* parent = selection.front() ? selection.front()->parent : nullptr;
    // A control inside another removed one goes with it, unless the children stay.
    const std::vector<UIControl*> removed = keepChildren ? selection : OutermostControls(selection);
    for (UIControl* control : removed) {
        if (!control) continue;
        if (control == parent || (!keepChildren && parent && IsInside(parent, control))) parent = nullptr;
        UIControl::Remove(*control, keepChildren);
    }
    selection.clear();
    // Selects the parent's first remaining child, or the parent itself when it has none left.
    if (parent) selection = {parent->children.empty() ? parent : parent->children.front().get()};
    // The rows of the removed controls must not outlive them.
    RebuildTree();
    treeSyncBusy = false;
    PostPageChange(true);
}

}  // namespace archiCad::ui
