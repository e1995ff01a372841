// The preferences page's two registry lists: the loaders with their type, and the file
// formats with the loader each is assigned to (marked when the user can choose another,
// bold when the user chose it).
#include "Src/Globals.h"
#include "Src/PagePreferences.h"
#include "import/LoaderRegistry.h"
#include "platform/dg/DGListBox.h"

namespace ui {

namespace {

constexpr int16_t kLoaderIcon = 578, kChoosableIcon = 577;
constexpr DGColor16 kChoosableColour{20000, 40000, 60000};

// The pair of ids that the DG calls take. Item 0 stands for "no list", which lets callers test the
// result directly in a condition.
struct ListItem {
    int16_t dialog = 0, item = 0;
    explicit operator bool() const { return item != 0; }
};

ListItem FindList(archiCad::ui::UIPage& page, const char* name)
{
    archiCad::ui::UIControl* control = page.FindControl(name);
    // A control can be known to the page and yet have no host item; both cases return the empty
    // pair, so callers need one test only.
    if (!control || control->itemId == 0) return {};
    return {control->DialogId(), control->itemId};
}

void SetText(const ListItem& list, int16_t row, int16_t column, const std::string& text)
{
    DGListBoxSetTabItemText(list.dialog, list.item, row, column, GS::UniString::FromUtf8(text));
}

void SetHeaders(const ListItem& list, std::initializer_list<const char*> texts)
{
    DGListBoxSetTabFieldCount(list.dialog, list.item, static_cast<int16_t>(texts.size()));
    DGListBoxSetSeparatorLines(list.dialog, list.item, true);
    // Tab fields count from 1: three titles set the field count to 3 and fill columns 1, 2 and 3.
    int16_t column = 1;
    for (const char* text : texts)
        DGListBoxSetHeaderItemText(list.dialog, list.item, column++, GS::UniString::FromUtf8(text));
}

}  // namespace

// Sets only the spans, in the list's own width units; the number of fields comes from SetHeaders
// during a fill. Each span starts where the one before it ends, and the last ends at the full
// width, so rounding leaves no gap.
void PagePreferences::LayoutListColumns()
{
    if (const ListItem loaders = FindList(*this, "list_loaders")) {
        const int16_t w = DGListBoxGetItemWidth(loaders.dialog, loaders.item);
        // Integer division comes first: a width of 500 gives 166 * 2 = 332, so the columns span 0
        // to 332 and 332 to 500.
        const int16_t split = static_cast<int16_t>((w / 3) * 2);
        DGListBoxSetTabFieldProperties(loaders.dialog, loaders.item, 1, 0, split, DG_IS_LEFT, DG_IS_TRUNCEND, true);
        DGListBoxSetTabFieldProperties(loaders.dialog, loaders.item, 2, split, w, DG_IS_LEFT, DG_IS_TRUNCEND, true);
    }
    if (const ListItem formats = FindList(*this, "list_formats")) {
        const int16_t w = DGListBoxGetItemWidth(formats.dialog, formats.item);
        // The first column takes a sixth and the other two halve the rest. A width of 500 gives 83
        // and 83 + 417 / 2 = 291, so the spans are 0 to 83, 83 to 291 and 291 to 500.
        const int16_t first = static_cast<int16_t>(w / 6), second = static_cast<int16_t>(w / 6 + (w - w / 6) / 2);
        DGListBoxSetTabFieldProperties(formats.dialog, formats.item, 1, 0, first, DG_IS_LEFT, DG_IS_TRUNCEND, true);
        DGListBoxSetTabFieldProperties(formats.dialog, formats.item, 2, first, second, DG_IS_LEFT, DG_IS_TRUNCEND,
                                       true);
        DGListBoxSetTabFieldProperties(formats.dialog, formats.item, 3, second, w, DG_IS_LEFT, DG_IS_TRUNCEND, false);
    }
}

void PagePreferences::FillLoaderList()
{
    const ListItem list = FindList(*this, "list_loaders");
    if (!list) return;
    SetHeaders(list, {"Loaders", "Type"});
    for (int16_t column : {1, 2}) DGListBoxSetHeaderItemFont(list.dialog, list.item, column, 20);
    // Drawing stays off while the rows are replaced, so the list does not repaint for each one.
    // Nothing may return between here and the call that enables it again.
    DGListBoxDisableDraw(list.dialog, list.item);
    DGListBoxDeleteItem(list.dialog, list.item, DG_ALL_ITEMS);
    plugin::Globals& globals = plugin::Globals::Instance();
    // Without a registry the list keeps its headers and stays empty.
    if (globals.loaders) {
        for (const LoaderRecord& loader : globals.Loaders().Records()) {
            const int16_t row = DGListBoxInsertItem(list.dialog, list.item, DG_LIST_BOTTOM);
            SetText(list, row, 1, loader.name);
            DGListBoxSetTabItemIcon(list.dialog, list.item, row, 1, globals.FindIcon(kLoaderIcon));
            // Built-in loaders are made in-process; plug-ins answer through their functions.
            SetText(list, row, 2, loader.create ? "Internal" : "Plugin");
            // The row holds the address of the registry's own record, which ShowLoaderInfo reads
            // back on a click. The loop variable therefore has to be a reference; the address of a
            // copy would dangle after the iteration.
            DGListBoxSetItemUserData(list.dialog, list.item, row, reinterpret_cast<DGUserData>(&loader));
        }
    }
    DGListBoxEnableDraw(list.dialog, list.item);
}

void PagePreferences::FillFormatList()
{
    const ListItem list = FindList(*this, "list_formats");
    if (!list) return;
    SetHeaders(list, {"Format", "Description", "Assigned Loader"});
    DGListBoxSetHeaderFlags(list.dialog, list.item, 1, 1, 0);
    for (int16_t column : {1, 2, 3}) DGListBoxSetHeaderItemFlags(list.dialog, list.item, column, -1, 1);
    DGListBoxDisableDraw(list.dialog, list.item);
    // The old rows go first, with the entry addresses they carry, so that calling this again
    // replaces the list instead of adding to it.
    DGListBoxDeleteItem(list.dialog, list.item, DG_ALL_ITEMS);
    plugin::Globals& globals = plugin::Globals::Instance();
    if (globals.loaders) {
        const LoaderRegistry& registry = globals.Loaders();
        for (const ExtensionEntry& entry : registry.Entries()) {
            const int16_t row = DGListBoxInsertItem(list.dialog, list.item, DG_LIST_BOTTOM);
            SetText(list, row, 1, "*." + entry.extension);
            SetText(list, row, 2, entry.description);
            const LoaderRecord* assigned = registry.FindForExtension(entry.extension);
            // Colour and icon mark a cell that opens the loader menu: two loaders for an extension
            // mark it, a single one leaves it plain. ChooseFormatLoader repeats this count.
            if (assigned && registry.CountLoadersForExtension(entry.extension) > 1) {
                DGListBoxSetTabItemColor(list.dialog, list.item, row, 3, kChoosableColour);
                DGListBoxSetTabItemIcon(list.dialog, list.item, row, 3, globals.FindIcon(kChoosableIcon));
                // Bold needs the stored choice to be the loader actually assigned. If the registry
                // picked this one by its own order, the GUIDs differ and the text stays normal.
                if (registry.GetDefaultLoader(entry.extension) == assigned->guid)
                    DGListBoxSetTabItemStyle(list.dialog, list.item, row, 3, DG_LIST_STYLE_MARKED);
            }
            SetText(list, row, 3, assigned ? assigned->name : std::string());
            // ChooseFormatLoader reads this address back. Changing a default can rebuild the
            // entries, so such a change must be followed by another fill before the next click.
            DGListBoxSetItemUserData(list.dialog, list.item, row, reinterpret_cast<DGUserData>(&entry));
        }
    }
    DGListBoxEnableDraw(list.dialog, list.item);
}

}  // namespace ui
