// The toolbar's class: its binding slots, its construction over the global settings, and
// what it does when it opens and when the editor's events reach it.
#include "Src/PageOptions.h"

#include "Src/Globals.h"
#include "Src/PageLayoutSources.h"
#include "foundation/DeveloperSwitches.h"
#include "foundation/Guid.h"
#include "resources/layouts/ui_PageOptions_LAYOUT.h"

namespace ui {

PageOptions::Dress::Dress()
{
    // Slots 3 to 5 are named by no control of the toolbar.
    const char* const slots[] = {"uiEditor", "preferences", "help",   "layout1", "layout2",
                                 "layout3",  "toAC",        "update", "menu"};
    int16_t index = 0;
    for (const char* slot : slots) AddSlot(slot)->key = index++;
}

void PageOptions::RegisterAtStartUp() { RegisterClass("Options", tutil::Guid{}); }

PageOptions::PageOptions(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    if (tclass::ClassDress* dress = StaticClassInfo().dress) bindables.AddClass(dress);
    if (tclass::ClassDress* dress = plugin::Globals::StaticClassInfo().dress) bindables.AddClass(dress);
    root.SetRect(0, 0, 400, 300);
    SetPageLayoutSources(*this, "PageOptions", ui_PageOptions_LAYOUT);
    LoadLayout();
    // Nothing on this page shows the layout editor's button again.
    if (archiCad::ui::UIControl* editor = FindControl("uiEditor")) editor->shown = false;
    // Ordinary users get neither the undo buttons nor the vertex, edge and polygon modes.
    if (GetDebugLevel() == 0) {
        for (const char* name : {"UNDO_REDO", "COMPONENT_VERT", "COMPONENT_EDGE", "COMPONENT_POLY"})
            if (archiCad::ui::UIControl* control = FindControl(name)) control->shown = false;
    }
    bindables.AddInstance(&plugin::Globals::Instance());
    UpdateButtons(false);
}

void PageOptions::OnOpen()
{
    RefreshBoundValues(true);
    UpdateUndoRedoLists();
}

void PageOptions::OnMessage(const archiCad::ui::UIEvent& event)
{
    if (event.name == "sceneA_changed" || event.name == "AC_selectionChanged") return UpdateButtons(true);
    if (event.name == "tsSelectionModeChanged") {
        if (event.sender == this) return;
        RefreshBoundValues(true);
        return UpdateUndoRedoLists();
    }
    if (event.name == "undoRedo") UpdateUndoRedoLists();
}

}  // namespace ui
