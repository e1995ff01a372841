// The preferences page's actions: the update check and the skipped update, the section
// list, the loader details and the choice of a format's preferred loader. After every
// action the controls show the bound values again and the 3D views redraw, since a colour
// may have changed.
#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PagePreferences.h"
#include "Src/UpdateCheck.h"
#include "foundation/Guid.h"
#include "import/LoaderRegistry.h"
#include "platform/dg/DGListBox.h"

namespace ui {

namespace {

// Tab fields count from 1, so this is the column that FillFormatList heads "Assigned Loader".
constexpr int16_t kAssignedLoaderColumn = 3;
// Serves as both the command's id and its visible text. The other commands of that menu have GUID
// texts as ids, so a returned id tells the two kinds apart.
constexpr const char* kDefaultCommand = "(default)";

}  // namespace

std::string LoaderInfoText(const LoaderRecord& loader)
{
    std::string formats;
    for (const LoaderFormat& format : loader.formats) {
        // The separator goes before every pattern but the first: the extensions "obj" and "stl"
        // give "*.obj;*.stl". A format with a null extension still adds a bare "*.".
        if (!formats.empty()) formats += ";";
        formats += std::string("*.") + (format.extension ? format.extension : "");
    }
    return "Name:\t" + loader.name + "\nVersion:\t" + loader.version + "\nFormats:\t" + formats + "\n\n" +
           loader.description;
}

std::string FormatMenuText(const LoaderRecord& loader, const std::string& extension)
{
    // A loader without an entry for this extension gives null here and is offered under its plain
    // name.
    const LoaderFormat* own = loader.FindFormat(extension);
    return own && own->priority == 0 ? loader.name + "                         (recommended)" : loader.name;
}

void PagePreferences::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool&)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    if (message == DG_MSG_CLICK) {
        // The cast reads nothing yet. The fields are used only in the two list branches, after the
        // null test, because the other controls' clicks need no list data.
        const auto* click = reinterpret_cast<const DGListBoxClickData*>(data);
        if (control.idName == "checkForUpdateNow") {
            UpdateCheck::CheckForUpdates(globals, true);
        } else if (control.idName == "clearLastSkippedUpdate") {
            globals.lastSkippedUpdate.clear();
        } else if (control.idName == "PREF_LIST") {
            ShowSelectedSection();
        } else if (control.idName == "list_loaders" && click) {
            ShowLoaderInfo(click->listItem);
        } else if (control.idName == "list_formats" && click && click->tabIndex == kAssignedLoaderColumn) {
            ChooseFormatLoader(click->listItem);
        }
    }
    // Runs for every message, not only for clicks: an edited value has no branch of its own above,
    // as the framework has already written it into the bound member.
    RefreshBoundValues(true);
    archiCad::ui::UIContext::Get().PostEvent("gview_needRedraw", this, nullptr, false, 0);
}

void PagePreferences::ShowLoaderInfo(int16_t row)
{
    archiCad::ui::UIControl* list = FindControl("list_loaders");
    archiCad::ui::UIControl* info = FindControl("loader_info");
    if (!list || !info || list->itemId == 0) return;
    // The row's user data is the address that FillLoaderList stored, not a copy, so the rows must
    // match the registry's current records.
    const auto* loader =
        reinterpret_cast<const LoaderRecord*>(DGListBoxGetItemUserData(list->DialogId(), list->itemId, row));
    if (!loader) return;
    info->SetText(LoaderInfoText(*loader))->ApplyText(info->text);
}

void PagePreferences::ChooseFormatLoader(int16_t row)
{
    archiCad::ui::UIControl* list = FindControl("list_formats");
    plugin::Globals& globals = plugin::Globals::Instance();
    if (!list || list->itemId == 0 || !globals.loaders) return;
    const int16_t dialog = list->DialogId(), item = list->itemId;
    const auto* entry = reinterpret_cast<const ExtensionEntry*>(DGListBoxGetItemUserData(dialog, item, row));
    LoaderRegistry& registry = globals.Loaders();
    // With one loader or none there is nothing to choose. FillFormatList uses the same count to
    // mark the cells that open this menu, so the two tests must change together.
    if (!entry || registry.CountLoadersForExtension(entry->extension) <= 1) return;
    // The entry goes with the table's rebuild: keep what the choice needs.
    const std::string extension = entry->extension;
    // FillFormatList deletes all rows, so the selection and scroll position are read now and put
    // back after the refill.
    const int16_t selected = DGListBoxGetSelected(dialog, item);
    const int16_t scroll = DGListBoxGetScrollPosition(dialog, item);

    archiCad::ui::MenuSet menu;
    menu.AddCommand(kDefaultCommand, kDefaultCommand, false, true, -1);
    menu.AddSeparator();
    for (const LoaderRecord* loader : entry->loaders)
        menu.AddCommand(tutil::GuidToString(loader->guid), FormatMenuText(*loader, extension), false, true, -1);
    const std::string chosen = menu.PopupAtMouse(false);
    // An empty result matches neither branch and leaves the registry as it was.
    if (chosen == kDefaultCommand) {
        registry.SetDefaultLoader(extension, tutil::Guid{});
    } else if (!chosen.empty()) {
        const tutil::Guid guid = tutil::GuidFromString(chosen);
        // The id has come back as text, so it is stored only if the registry finds a loader with
        // that GUID for this very extension.
        if (registry.FindByGuid(guid, extension)) registry.SetDefaultLoader(extension, guid);
    }

    // From here on `entry` must not be read: it may have gone with the table. The refill gives
    // each row the address of a current entry.
    FillFormatList();
    if (selected > 0) DGListBoxSelectItem(dialog, item, selected);
    DGListBoxSetScrollPosition(dialog, item, scroll);
}

}  // namespace ui
