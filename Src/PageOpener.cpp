// The page opener that the UI context calls for a page, dialog or palette by name.
#include "Src/PageOpener.h"

#include <utility>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "Src/Globals.h"
#include "Src/HostNotifications.h"
#include "Src/PageAbout.h"
#include "Src/PageBrowser.h"
#include "Src/PageItemList.h"
#include "Src/PagePet.h"
#include "Src/PagePreferences.h"
#include "Src/PageProperties.h"
#include "Src/PaletteGuids.h"
#include "Src/PaletteTessaline.h"

namespace plugin {

namespace {

// Pages are opened from a table: OpenPageByName finds the row for a name and OpenPage acts on it.
// The main palette and the layout editor open through calls of their own; for the other kinds the
// row's make function builds the page, and UIDialog takes ownership of it in the way the kind asks
// for. Make and MakePetPage share one signature so that a row can hold either. A new page of an
// existing kind therefore needs only a new row, and a make function if its constructor takes more
// than name and title.
template <class Page>
std::unique_ptr<archiCad::ui::UIPage> Make(const char* idName, const char* title, void*)
{
    return std::make_unique<Page>(idName, title);
}

// Without the selection handler's record there is no part to offer.
std::unique_ptr<archiCad::ui::UIPage> MakePetPage(const char* idName, const char* title, void* argument)
{
    // The null page travels back to OpenPage, which then opens nothing.
    if (!argument) return nullptr;
    // The argument arrives untyped, so the caller must pass a PetPageArgument for this page;
    // nothing here can check it.
    return std::make_unique<ui::PagePet>(idName, title, *static_cast<const PetPageArgument*>(argument));
}

// In the order the names are compared.
const PageOpening kOpenings[] = {
    {"browser", PageKind::palette, "browser", "Tessaline - Browser", 650, 800, kBrowserPaletteGuid, false, 0, "", 3,
     150, 150, &Globals::isDockingON_browser, &Make<ui::PageBrowser>},
    {"preferences", PageKind::modal, "preferences", "Tessaline - Preferences", 0, 0, "", false, 0, "Close", 0, 0, 0,
     nullptr, &Make<ui::PagePreferences>},
    {"properties", PageKind::popUp, "properties", "Tessaline - Properties", 250, 400, "PROPERTIES", true, 0, "", 0, 0,
     0, nullptr, &Make<ui::PageProperties>},
    {"itemList", PageKind::popUp, "itemList", "Tessaline - Item List", 250, 400, "ITEMLIST", true, 0, "", 0, 0, 0,
     nullptr, &Make<ui::PageItemList>},
    {"about", PageKind::popUp, "about", "Tessaline - About", 0, 0, "", false, 0, "", 0, 0, 0, nullptr,
     &Make<ui::PageAbout>},
    {"Tessaline_Pet", PageKind::popUp, "pet", "Tessaline - Pet", 0, 0, "", true, 32, "", 0, 0, 0, nullptr,
     &MakePetPage},
    {"uiEdit", PageKind::layoutEditor, "uiEdit", "UI Edit", 650, 800, "", false, 0, "", 0, 0, 0, nullptr, nullptr},
    {"Tessaline", PageKind::mainPalette, "", "Tessaline", 900, 800, kMainPaletteGuid, false, 0, "", 3, 600, 400,
     &Globals::isDockingON_tessaline, nullptr},
};

bool* DockingState(const PageOpening& opening)
{
    // Applies the row's member pointer to the one Globals instance, so the dialog gets the address
    // of the flag itself and not a copy of its value. Rows without a flag give null.
    return opening.dockingState ? &(Globals::Instance().*opening.dockingState) : nullptr;
}

}  // namespace

// Names are compared exactly, including case: "itemList" is found, "itemlist" is not. The result
// points into the static table, so it stays valid and must not be freed.
const PageOpening* FindPageOpening(const std::string& name)
{
    for (const PageOpening& opening : kOpenings)
        if (name == opening.name) return &opening;
    return nullptr;
}

// Returns the modal dialog's result. Every other outcome gives 0, whether the page was opened, was
// open already or could not be made, so a caller cannot tell these apart.
int16_t OpenPage(const PageOpening& opening, void* argument)
{
    using archiCad::ui::UIDialog;
    // A second request for a dialog that is still open does nothing. With an empty dialog name the
    // check is skipped, and the page can be opened again beside the first.
    if (*opening.dialogName && archiCad::ui::UIContext::Get().HasDialog(opening.dialogName)) return 0;
    // This kind and the layout editor must return before the make call below, because their rows
    // hold a null make function.
    if (opening.kind == PageKind::mainPalette) {
        ui::OpenMainPalette(DockingState(opening), opening.growType, opening.minWidth, opening.minHeight);
        return 0;
    }
    if (opening.kind == PageKind::layoutEditor) {
        archiCad::ui::DialogEditor::Open(opening.width, opening.height, opening.growType);
        return 0;
    }
    std::unique_ptr<archiCad::ui::UIPage> page = opening.make(opening.idName, opening.title, argument);
    // MakePetPage gives null when it has no argument to work from.
    if (!page) return 0;
    switch (opening.kind) {
    case PageKind::modal:
        // The page is moved into the dialog, here as in the cases below, so it must not be used
        // afterwards.
        return UIDialog::OpenModal(std::move(page), opening.width, opening.height, opening.button, "", "", "",
                                   opening.growType, opening.minWidth, opening.minHeight);
    case PageKind::palette:
    // Both palette kinds take the same call and differ only in the flag that is true for the
    // palette kind and false for the plain one.
    case PageKind::plainPalette:
        UIDialog::OpenPage(std::move(page), opening.width, opening.height, opening.dialogName,
                           opening.kind == PageKind::palette, DockingState(opening), opening.growType, opening.minWidth,
                           opening.minHeight);
        return 0;
    case PageKind::popUp:
        UIDialog::OpenPopup(std::move(page), opening.atMouse, opening.dialogName, opening.frameFlags, false,
                            opening.width, opening.height, opening.growType, opening.minWidth, opening.minHeight);
        return 0;
    // Both kinds have already returned above, before a page was made.
    case PageKind::mainPalette:
    case PageKind::layoutEditor: return 0;
    }
    return 0;
}

int16_t OpenPageByName(const std::string& name, void* argument)
{
    // The argument is passed on untouched; of the make functions only MakePetPage reads it, Make
    // ignores it.
    const PageOpening* opening = FindPageOpening(name);
    return opening ? OpenPage(*opening, argument) : 0;  // not one of the add-on's pages: ignored
}

}  // namespace plugin
