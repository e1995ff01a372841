// The preferences page's descriptor, construction and its sections.
#include "Src/PagePreferences.h"

#include "LIB_ArchiCad/UIView.h"
#include "Src/DebugMode.h"
#include "Src/Globals.h"
#include "Src/PageLayoutSources.h"
#include "foundation/DeveloperSwitches.h"
#include "platform/dg/DGListBox.h"
#include "resources/layouts/ui_PagePreferences_LAYOUT.h"

namespace ui {

PagePreferences::Dress::Dress()
{
    AddSlot("uiEditor")->key = 0;
    AddSlot("browser")->key = 1;
}

void PagePreferences::RegisterAtStartUp() { RegisterClass("Preferences", tutil::Guid{}); }

// Each section name serves twice: as a row's text in the list and, after "TITLE_", as a control's
// idName, so "Colors" belongs to "TITLE_Colors". Renaming one here means renaming that control as
// well.
PagePreferences::PagePreferences(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle)), sections{"General",      "Colors",           "Loaders",
                                                                     "File Formats", "Check for Update", "VARROWEN",
                                                                     "Debug"}
{
    bindables.AddClass(plugin::Globals::StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PagePreferences", ui_PagePreferences_LAYOUT);
    LoadLayout();
    bindables.AddInstance(&plugin::Globals::Instance());
}

void PagePreferences::OnOpen()
{
    if (archiCad::ui::UIControl* list = FindControl("PREF_LIST"); list && list->itemId != 0) {
        const int16_t dialog = list->DialogId(), item = list->itemId;
        // Drawing stays off while the rows are replaced; the matching enable call below must be
        // reached.
        DGListBoxDisableDraw(dialog, item);
        // Old rows go first, or filling the list again would double them.
        DGListBoxDeleteItem(dialog, item, DG_ALL_ITEMS);
        DGListBoxSetItemHeight(dialog, item, 20);
        for (const std::string& name : sections) {
            // Skipped sections shift the later rows: with this one left out, "Debug" is row 6
            // although it is seventh in the array. That is why ShowSelectedSection compares texts,
            // not row numbers.
            if (name == "VARROWEN" && !IsDeveloperModeA()) continue;
            if (name == "Debug" && !plugin::IsDebugMode()) continue;
            const int16_t row = DGListBoxInsertItem(dialog, item, DG_LIST_BOTTOM);
            DGListBoxSetTabItemText(dialog, item, row, 1, GS::UniString::FromUtf8(name));
        }
        // Rows count from 1, so this selects "General", which ShowSelectedSection then reads back.
        DGListBoxSelectItem(dialog, item, 1);
        DGListBoxEnableDraw(dialog, item);
    }
    // Has to follow the selection above, since it takes the section from the list's selected row.
    ShowSelectedSection();
    if (archiCad::ui::UIControl* info = FindControl("loader_info"))
        info->SetText("(Select a Loader)")->ApplyText(info->text);
    RefreshBoundValues(true);
    LayoutListColumns();
    FillLoaderList();
    FillFormatList();
}

void PagePreferences::OnResized() { LayoutListColumns(); }

void PagePreferences::ShowSelectedSection()
{
    std::string chosen;
    if (archiCad::ui::UIControl* list = FindControl("PREF_LIST"); list && list->itemId != 0) {
        const int16_t dialog = list->DialogId(), item = list->itemId;
        chosen = DGListBoxGetTabItemText(dialog, item, DGListBoxGetSelected(dialog, item), 1).ToUtf8();
    }
    // Shows the one section whose name equals the selected text and hides the others; without a
    // list the text stays empty and all are hidden.
    for (const std::string& name : sections) SetControlShown("TITLE_" + name, name == chosen);
    if (!hostView) return;
    const std::array<int16_t, 4>& area = hostView->pageArea;
    // The layout takes a size, not corners: an area of {10, 40, 410, 340} gives 400 by 300.
    LayoutItems(static_cast<int16_t>(area[2] - area[0]), static_cast<int16_t>(area[3] - area[1]));
    RedrawAll();
}

}  // namespace ui
