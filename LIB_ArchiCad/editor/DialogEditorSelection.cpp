// The editor's selection: clicks and drag starts in the edited dialog, every control of one
// class from the "Select" menu, "Select Parent", and what follows every change (the editor
// page's property rows bound to the selection, the view, page and dialog, and the tree and
// overlay refreshed).
#include <algorithm>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/EditorControlClasses.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"

namespace archiCad::ui {

namespace {

// Works out which controls are selected and passes the result on to the editor page. ControlAt
// only looks up what lies under a point; SelectAt turns that into a new selection and moves the
// edited view and container along with it. OnSelectionChanged then binds the selected objects
// again and requests the updates, so code that alters the selection calls it afterwards. The
// select menu carries the class name inside the command name, behind this prefix.
constexpr const char* kSelectPrefix = "select_";

// Climbs to the control without a parent. Its address is compared with a page's root to tell
// whether the container belongs to that page.
const UIControl& TopOf(const UIControl& control)
{
    const UIControl* top = &control;
    while (top->parent) top = top->parent;
    return *top;
}

}  // namespace

DialogEditor::Hit DialogEditor::ControlAt(int16_t x, int16_t y) const
{
    Hit hit;
    if (!editedDialog) return hit;
    UIView* view = editedDialog->rootView.HitTest(nullptr, x, y);
    hit.view = view;
    UIPage* page = view ? view->GetActivePage() : nullptr;
    if (!page) return hit;
    // When the container belongs to another page, the hit carries the view but no control.
    // SelectAt can still switch to that view.
    if (container && &TopOf(*container) != &page->root) return hit;
    // The hit test needs the point as it came in; the control rectangles below need it in the
    // view's client area, so the conversion comes between them.
    view->ToClientCoords(x, y);
    // Selected controls are tried first, so a press where controls overlap takes hold of the
    // selection rather than of what covers it. Locked ones are passed over here.
    for (UIControl* selected : selection)
        if (!selected->isLocked && (selected->RectContains(x, y, RectKind::current) ||
                                    (storedRectsShown && selected->RectContains(x, y, RectKind::design)))) {
            hit.onSelection = true;
            hit.control = selected;
            return hit;
        }
    const PageUIEdit* editorPage = EditorPage();
    const bool direct = editorPage && editorPage->settings.isDirectSelection;
    const UIControl& base = container ? *container : page->root;
    hit.control = base.ChildAt(x, y, RectKind::current, true, true, direct);
    // Design rectangles count only while they are shown, and only where no laid-out rectangle was
    // hit.
    if (!hit.control && storedRectsShown) hit.control = base.ChildAt(x, y, RectKind::design, true, true, direct);
    return hit;
}

// Returns true only when the selection or the view changed. A press prepares a drag, so it keeps a
// selection that was already hit; a plain click replaces or toggles.
bool DialogEditor::SelectAt(int16_t x, int16_t y, bool extend, bool press)
{
    const Hit hit = ControlAt(x, y);
    UIControl* clicked = hit.control;
    std::vector<UIControl*> chosen;
    if (hit.view) {
        const bool isSelected = clicked && std::find(selection.begin(), selection.end(), clicked) != selection.end();
        if (!press) {
            // Only an extending click starts from the present selection. With A and B selected,
            // clicking B leaves A, and clicking C gives A, B, C; without extend the clicked
            // control ends up alone.
            if (extend) chosen = selection;
            if (clicked) {
                const auto at = std::find(chosen.begin(), chosen.end(), clicked);
                if (at != chosen.end())
                    chosen.erase(at);
                else
                    chosen.push_back(clicked);
            }
        } else if (clicked) {
            // Pressing on one of several selected controls keeps them all, so that they can be
            // dragged together.
            if (isSelected)
                chosen = selection;
            else if (extend)
                (chosen = selection).push_back(clicked);
            else
                chosen = {clicked};
        }
    }
    // With no container yet, the clicked control's parent becomes the container, or the page's
    // root control if the click hit none.
    if (!container) {
        UIPage* page = hit.view ? hit.view->GetActivePage() : nullptr;
        if (clicked && clicked->parent)
            SetContainer(clicked->parent);
        else if (!clicked && page)
            SetContainer(page->rootControl);
    }
    const bool viewChanged = hit.view != editedView;
    if (viewChanged) {
        editedView = hit.view;
        // Another view brings its own page, so the container set above is replaced by that page's
        // root control. A hit outside any view clears editedView but leaves the container alone.
        if (editedView) {
            UIPage* page = editedView->GetActivePage();
            SetContainer(page ? page->rootControl : nullptr);
        }
    }
    const bool selectionChanged = chosen != selection;
    if (selectionChanged) selection = std::move(chosen);
    if (!selectionChanged && !viewChanged) return false;
    OnSelectionChanged();
    return true;
}

// Adds to the selection without clearing it, so the caller must do that first. The starting
// control is tested too, and parents come before their children.
void DialogEditor::SelectAllOfClass(UIControl& control, const std::string& className)
{
    if (control.ClassName() == className) selection.push_back(&control);
    for (auto& child : control.children) SelectAllOfClass(*child, className);
}

void DialogEditor::ShowSelectMenu()
{
    if (!IsActive()) return;
    MenuSet menu;
    for (const ControlClassEntry& entry : SelectableControlClasses()) {
        if (*entry.text == '\0')
            menu.AddSeparator();
        else
            menu.AddCommand(std::string(kSelectPrefix) + entry.className, entry.text, false, true, -1);
    }
    const std::string chosen = menu.PopupAtMouse(false);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "select_UIEdit" passes and yields "UIEdit"; any other answer leaves the selection untouched.
    if (chosen.rfind(kSelectPrefix, 0) != 0) return;
    selection.clear();
    if (container) SelectAllOfClass(*container, chosen.substr(std::string(kSelectPrefix).size()));
    OnSelectionChanged();
    RebuildOverlay();
}

void DialogEditor::SelectParent()
{
    // Climbs inside the container first and moves the container only when that is used up. With a
    // label in a group in the container, the first call selects the group; the next makes the
    // container's parent the new container and clears the selection.
    if (!selection.empty() && selection.front() != container && selection.front()->parent &&
        selection.front()->parent != container) {
        selection = {selection.front()->parent};
        OnSelectionChanged();
    } else if (container && container->parent) {
        container = container->parent;
        selection.clear();
        // The tree starts at the container, so a new container needs new rows, not just a refresh.
        RebuildTree();
    }
}

void DialogEditor::OnSelectionChanged()
{
    PageUIEdit* page = EditorPage();
    if (!page) return;
    // The entries themselves stay; only their object lists are emptied, so that objects from the
    // previous selection do not remain bound.
    for (tclass::ObjectHandle& entry : page->bindables.entries)
        if (entry.objects) entry.objects->clear();
    page->bindables.AddInstance(&page->settings);
    // With nothing selected, the property rows show the container instead.
    if (selection.empty()) {
        if (container) page->bindables.AddInstance(container);
    } else {
        for (UIControl* control : selection) page->bindables.AddInstance(control);
    }
    if (editedView) {
        page->bindables.AddInstance(editedView);
        if (UIPage* shown = editedView->GetActivePage()) page->bindables.AddInstance(shown);
    }
    if (editedDialog) page->bindables.AddInstance(editedDialog);
    RequestUpdate(updateProperties);
    RequestUpdate(updateTreeRefresh);
    RequestUpdate(updateOverlay);
}

}  // namespace archiCad::ui
