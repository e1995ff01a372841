// Which command buttons the toolbar shows, from the active scene, its source scene and the
// host selection, and the history lists of its undo and redo buttons.
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "Src/PageOptions.h"
#include "Src/achost/HostText.h"
#include "foundation/NumberText.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGSplitButton.h"

namespace ui {

namespace {

// The names of the groups that can be undone, newest first, and of those that can be
// redone, next first: ring slots counted back from the write index, or on from it.
std::vector<std::string> HistoryNames(const plugin::UndoStack& ring, bool redo)
{
    std::vector<std::string> names;
    const int32_t count = redo ? ring.redoCount : ring.undoCount;
    if (ring.ring.empty()) return names;
    for (int32_t i = 0; i < count && i < PageOptions::kHistoryLimit; ++i) {
        int32_t slot = redo ? ring.writeIndex + i : ring.writeIndex - i - 1;
        if (slot < 0) slot += ring.capacity;
        if (slot >= ring.capacity) slot -= ring.capacity;
        if (slot < 0 || static_cast<size_t>(slot) >= ring.ring.size()) break;
        names.push_back(ring.ring[static_cast<size_t>(slot)].name);
    }
    return names;
}

}  // namespace

void PageOptions::UpdateButtons(bool relayout)
{
    const te3d::Scene* scene = ActiveScene();
    const bool fromPart = scene && scene->sourceScene;
    bool changed = SetControlVisible("open", !scene);
    changed |= SetControlVisible("update", fromPart);
    changed |= SetControlVisible("toAC", scene && !fromPart);
    std::string key;
    API_Element element;
    const lib::GDLSceneCache* entry = plugin::SelectedPartEntry(key, element);
    changed |= SetControlVisible("editSelectedTessalinePart", entry && (!scene || entry->scene != scene->sourceScene));
    if (!changed || !relayout || !hostView) return;
    const std::array<int16_t, 4>& area = hostView->pageArea;
    LayoutItems(static_cast<int16_t>(area[2] - area[0]), static_cast<int16_t>(area[3] - area[1]));
    RedrawAll();
}

void PageOptions::UpdateUndoRedoLists()
{
    const plugin::UndoStack& ring = plugin::Globals::Instance().UndoStack;
    for (const bool redo : {false, true}) {
        archiCad::ui::UIControl* button = FindControl(redo ? "doRedo" : "doUndo");
        if (!button) continue;
        const std::vector<std::string> names = HistoryNames(ring, redo);
        const int16_t dialog = button->DialogId(), item = button->itemId;
        if (item != 0) DGSplitButtonDeleteItem(dialog, item, DG_ALL_ITEMS);
        SetControlEnabled(button->idName, !names.empty());
        if (item != 0) {
            if (names.empty())
                DGDisableItem(dialog, item);
            else
                DGEnableItem(dialog, item);
        }
        if (item == 0) continue;
        for (size_t i = 0; i < names.size(); ++i)
            DGSplitButtonAppendItem(dialog, item, achost::ToUniString(tutil::SizeToText(i + 1) + " | " + names[i]),
                                    DG::Icon());
    }
}

}  // namespace ui
